/*
 * Works out a collider's half extents at a given world scale, taking absolute values so that
 * mirrored scales and negative sizes still give extents of zero or more.
 */
#include "Engine/Physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Engine {

glm::vec3 ColliderShape::ScaledHalfExtents(const glm::vec3& worldScale) const {
    const glm::vec3 scale = glm::abs(worldScale);
    switch (kind) {
        case ColliderKind::Box:
            return glm::abs(size) * scale * 0.5f;
        case ColliderKind::Sphere:
            return glm::vec3(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
        case ColliderKind::Capsule: {
            const int along = CapsuleAxis();
            // With radius 0.5, height 2, axis 1 and scale (1, 2, 3), across is 1.5 and the result
            // is (1.5, 2, 1.5).
            const float across = std::abs(radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
            glm::vec3 half(across);
            half[along] = std::max(std::abs(height) * scale[along] * 0.5f, across);
            return half;
        }
    }
    return glm::vec3(0.0f);
}

int ColliderShape::CapsuleAxis() const {
    return std::clamp(axis, 0, 2);
}

}  // namespace Engine
