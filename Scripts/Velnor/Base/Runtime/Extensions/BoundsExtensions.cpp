#include "Velnor/Base/Extensions/BoundsExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

namespace {

// Width and height are max - min, which can differ from 2 * extents in the last bit.
Engine::Rect Flatten(float centerX, float extentX, float centerY, float extentY) {
    const float x = centerX - extentX;
    const float y = centerY - extentY;
    return {x, y, (centerX + extentX) - x, (centerY + extentY) - y};
}

}  // namespace

Engine::Rect BoundsExtensions::RectXZ(const Engine::Bounds& bounds) {
    return Flatten(bounds.center.x, bounds.extents.x, bounds.center.z, bounds.extents.z);
}

Engine::Rect BoundsExtensions::RectXY(const Engine::Bounds& bounds) {
    return Flatten(bounds.center.x, bounds.extents.x, bounds.center.y, bounds.extents.y);
}

}  // namespace Velnor::Base::Runtime::Extensions
