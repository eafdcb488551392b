#include "Engine/Physics/BoundingBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"

namespace Engine {
namespace {

// More than the least extent the physics world gives a shape, and than the rounding of a centre far from
// the origin.
constexpr float Slack = 0.01f;

}  // namespace

BoundingBox BoundingBox::Of(const Collider& collider) {
    const ColliderShape shape = collider.Shape();
    const Transform& transform = collider.transform();
    const glm::vec3 half = shape.ScaledHalfExtents(transform.LossyScale());
    return {transform.TransformPoint(shape.center), transform.Rotation(), half * (1.0f + Slack) + Slack};
}

bool BoundingBox::Meets(const glm::vec3& from, const glm::vec3& to) const {
    const glm::quat inverse = glm::conjugate(rotation);
    const glm::vec3 start = inverse * (from - center);
    const glm::vec3 path = inverse * (to - from);
    // The share of the path inside every slab between opposite faces.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (path[axis] == 0.0f) {
            if (std::abs(start[axis]) > halfExtents[axis])
                return false;
            continue;
        }
        float in = (-halfExtents[axis] - start[axis]) / path[axis];
        float out = (halfExtents[axis] - start[axis]) / path[axis];
        if (in > out)
            std::swap(in, out);
        enter = std::max(enter, in);
        leave = std::min(leave, out);
        if (enter > leave)
            return false;
    }
    return true;
}

}  // namespace Engine
