#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Velnor::Base::Runtime::Extensions {

// Component swaps and planar projections of float vectors. The XZ forms treat the vector's x and z as
// the ground plane.
class VectorExtensions {
public:
    // sqrt(x * x + y * y); z is ignored.
    static float MagnitudeXY(const glm::vec3& vector);

    static glm::vec2 WithX(const glm::vec2& vector, float value);
    static glm::vec2 WithY(const glm::vec2& vector, float value);
    static glm::vec3 WithX(const glm::vec3& vector, float value);
    static glm::vec3 WithY(const glm::vec3& vector, float value);
    static glm::vec3 WithZ(const glm::vec3& vector, float value);

    // (vector.x, vector.z)
    static glm::vec2 Vector2XZ(const glm::vec3& vector);
    // (vector.x, y, vector.y)
    static glm::vec3 Vector3XZ(const glm::vec2& vector, float y);
};

}  // namespace Velnor::Base::Runtime::Extensions
