#include "Engine/Physics/ColliderState.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

ColliderState::ColliderState(Collider& owner) : collider(&owner) {}

ColliderState::~ColliderState() = default;

}  // namespace Engine
