#pragma once
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// An axis-aligned box given by its centre and half size (extents).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 offset = glm::abs(point - center);
        return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
    }
    // The smallest box holding both this one and the point.
    void Encapsulate(const glm::vec3& point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }

    // The box around this one after an affine transform (for example local to world).
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::mat3 linear(matrix);
        glm::vec3 halfSize{0.0f};
        for (int column = 0; column < 3; ++column)
            halfSize += glm::abs(linear[column]) * extents[column];
        return {glm::vec3(matrix * glm::vec4(center, 1.0f)), halfSize};
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
