#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A plane in point-normal form: a point x lies on it when Dot(normal, x) + distance == 0.
struct Plane {
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    // Signed: positive on the side the normal points to (exact distance for a unit normal).
    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
    bool operator==(const Plane&) const = default;
};

}  // namespace Engine
