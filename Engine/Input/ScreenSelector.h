#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/RecycledAllocator.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Finger;
class Selectable;

// Picks what lies under a screen position: casts a ray from the main camera through the position against
// the colliders of layerMask, up to the camera's far plane, and selects the nearest enabled Selectable on
// the hit collider's object or its parents.
class ScreenSelector : public Component {
public:
    // The selected selectable, or nullptr when the ray hits nothing or nothing selectable.
    // Throws MissingReference when there is no main camera.
    Selectable* SelectScreenPosition(const Finger& finger);
    Selectable* SelectScreenPosition(glm::vec2 screenPosition);

    LayerMask Mask() const { return layerMask; }
    void SetMask(LayerMask value) { layerMask = value; }

    static void Describe(TypeBuilder<ScreenSelector>& type);

private:
    LayerMask layerMask = LayerMask::Everything();
    // Kept between taps for its storage, recycled as dice areas are built again with levels.
    RecycledVector<Selectable*> candidates;
};

}  // namespace Engine
