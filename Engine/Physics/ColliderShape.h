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

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace Engine
