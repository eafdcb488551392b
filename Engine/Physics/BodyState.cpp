/*
 * Constructor and destructor are defined here, where Bullet's full types let the unique_ptr
 * members be deleted.
 */
#include "Engine/Physics/BodyState.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {

BodyState::BodyState(RigidBody& owner, std::vector<PoseWatch*>& changed) : PoseWatch(changed), body(&owner) {}

BodyState::~BodyState() = default;

}  // namespace Engine
