#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Collider;

// A box turned with a collider that holds all of it that a query can meet: a path that stays outside it
// cannot hit the collider, so its ray can be spared.
struct BoundingBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};

    // Around the collider's shape as the physics world sizes it (ColliderShape::ScaledHalfExtents), where its
    // transform is now (its centre through the transform, turned with the object, sized by its world scale),
    // with a little room for rounding.
    static BoundingBox Of(const Collider& collider);

    // Whether the segment from `from` to `to` comes within the box.
    bool Meets(const glm::vec3& from, const glm::vec3& to) const;
};

}  // namespace Engine
