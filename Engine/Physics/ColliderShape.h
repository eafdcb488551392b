#pragma once
#include <glm/vec3.hpp>

namespace Engine {

enum class ColliderKind { Box, Sphere, Capsule };

// The local, unscaled shape of a collider, as its component describes it. The physics world builds its
// own shape from this and the object's world scale.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.0f};  // in the object's local space
    glm::vec3 size{1.0f};    // box: full size along each local axis
    float radius = 0.5f;     // sphere, capsule
    float height = 2.0f;     // capsule: end to end, caps included
    int axis = 1;            // capsule: 0 x, 1 y, 2 z

    // Half its extent along each local axis at the object's world scale, before the physics world keeps
    // shapes from vanishing: a sphere's radius on every axis; a capsule's radius across and half its
    // length along its axis (at least the radius).
    glm::vec3 ScaledHalfExtents(const glm::vec3& worldScale) const;
    // The capsule's axis, 0 to 2.
    int CapsuleAxis() const;

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace Engine
