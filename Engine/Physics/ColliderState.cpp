/*
 * The destructor is defined here, where Bullet's full types let the unique_ptr members be deleted.
 */
#include "Engine/Physics/ColliderState.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

ColliderState::ColliderState(Collider& owner, std::vector<PoseWatch*>& changed)
    : PoseWatch(changed), collider(&owner) {}

ColliderState::~ColliderState() = default;

}  // namespace Engine
