#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Rendering/Bounds.h"

namespace Velnor::Base::Runtime::Extensions {

// Flattens bounds to a rectangle on one of the axis planes.
class BoundsExtensions {
public:
    // x and width from the bounds' x, y and height from its z (the ground plane).
    static Engine::Rect RectXZ(const Engine::Bounds& bounds);
    // x and width from the bounds' x, y and height from its y.
    static Engine::Rect RectXY(const Engine::Bounds& bounds);
};

}  // namespace Velnor::Base::Runtime::Extensions
