#include "Engine/Physics/BodyState.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {

BodyState::BodyState(RigidBody& owner) : body(&owner) {}

BodyState::~BodyState() = default;

}  // namespace Engine
