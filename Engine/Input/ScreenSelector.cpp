/*
 * Turns a screen position into a selection. The main camera supplies a ray, physics finds the
 * collider it hits, and the first enabled Selectable found from that object upwards is selected.
 * Listeners run inside the call, before it returns.
 */
#include "Engine/Input/ScreenSelector.h"

#include <algorithm>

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
    hit.collider->sceneObject().GetComponentsInParent(candidates);
    // Chosen before any listener runs: a listener may tap again and refill the list.
    const auto chosen = std::find_if(candidates.begin(), candidates.end(),
                                     [](const Selectable* item) { return item->Enabled(); });
    if (chosen == candidates.end())
        return nullptr;
    Selectable* selectable = *chosen;
    selectable->Select();
    return selectable;
}

void ScreenSelector::Describe(TypeBuilder<ScreenSelector>& type) {
    type.Name("Engine::ScreenSelector").Field<&ScreenSelector::layerMask>("layerMask");
}

}  // namespace Engine
