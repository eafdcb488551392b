/*
 * Builds a world-space box from a collider's local centre and size combined with its transform.
 * The result is a snapshot: later moves of the collider do not reach it.
 */
#include "Velnor/Base/Extensions/BoxColliderExtensions.h"

#include "Engine/Core/Transform.h"

namespace Velnor::Base::Runtime::Extensions {

std::shared_ptr<Math::Box> BoxColliderExtensions::GetWorldBox(
    const Engine::Ref<Engine::BoxCollider>& collider) {
    Engine::BoxCollider& box = *collider;
    const Engine::Transform& transform = box.transform();
    const glm::vec3 center = transform.TransformPoint(box.Center());
    // The product is taken per axis: a size of 2 under a world scale of 3 gives a half extent of
    // 3.
    const glm::vec3 halfExtents = box.Size() * transform.LossyScale() * 0.5f;
    const glm::quat rotation = transform.Rotation();
    return std::make_shared<Math::Box>(center, halfExtents, rotation);
}

}  // namespace Velnor::Base::Runtime::Extensions
