/*
 * Damps a body's velocity by reading it, scaling each axis and writing it back.
 */
#include "Velnor/Base/Extensions/RigidBodyExtensions.h"

#include "Engine/Core/Time.h"

namespace Velnor::Base::Runtime::Extensions {

void RigidBodyExtensions::ApplyDrag(const Engine::Ref<Engine::RigidBody>& body, const glm::vec3& drag) {
    Engine::RigidBody& rigidBody = *body;
    const glm::vec3 v = rigidBody.Velocity();
    const float dt = Engine::Time::FixedDeltaTime();
    // At a step of 0.02, a drag of 5 keeps 0.9 of the speed; drag times step above 1 reverses that
    // axis.
    rigidBody.SetVelocity(
        {v.x * (1.0f - drag.x * dt), v.y * (1.0f - drag.y * dt), v.z * (1.0f - drag.z * dt)});
}

}  // namespace Velnor::Base::Runtime::Extensions
