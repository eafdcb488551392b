#include "Engine/Input/ScreenSelector.h"

#include <glm/geometric.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"

namespace Engine {

Selectable* ScreenSelector::SelectScreenPosition(const Finger& finger) {
    return SelectScreenPosition(finger.ScreenPosition());
}

Selectable* ScreenSelector::SelectScreenPosition(glm::vec2 screenPosition) {
    const Camera* camera = Camera::Main();
    if (!camera) {
        throw MissingReference("Engine::ScreenSelector on \"" + sceneObject().Name() +
                               "\": there is no main camera; mark a live camera with SetMain(true)");
    }
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    // The far plane is a depth: along a slanted ray it lies further away.
    const float reach = camera->FarClipPlane() / glm::dot(ray.direction, camera->transform().Forward());
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, reach, layerMask, QueryTriggerInteraction::UseGlobal))
        return nullptr;
    for (Selectable* selectable : hit.collider->GetComponentsInParent<Selectable>()) {
        if (selectable->Enabled()) {
            selectable->Select();
            return selectable;
        }
    }
    return nullptr;
}

void ScreenSelector::Describe(TypeBuilder<ScreenSelector>& type) {
    type.Name("Engine::ScreenSelector").Field<&ScreenSelector::layerMask>("layerMask");
}

}  // namespace Engine
