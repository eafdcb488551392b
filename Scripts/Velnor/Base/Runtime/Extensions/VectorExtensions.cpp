/*
 * Derives a planar length or a new vector from its argument's components. Inputs are read by const
 * reference and results returned by value, so the source stays unchanged and calls share no state.
 */
#include "Velnor/Base/Extensions/VectorExtensions.h"

#include <cmath>

namespace Velnor::Base::Runtime::Extensions {

float VectorExtensions::MagnitudeXY(const glm::vec3& vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

glm::vec2 VectorExtensions::WithX(const glm::vec2& vector, float value) {
    return {value, vector.y};
}

glm::vec2 VectorExtensions::WithY(const glm::vec2& vector, float value) {
    return {vector.x, value};
}

glm::vec3 VectorExtensions::WithX(const glm::vec3& vector, float value) {
    return {value, vector.y, vector.z};
}

glm::vec3 VectorExtensions::WithY(const glm::vec3& vector, float value) {
    return {vector.x, value, vector.z};
}

glm::vec3 VectorExtensions::WithZ(const glm::vec3& vector, float value) {
    return {vector.x, vector.y, value};
}

glm::vec2 VectorExtensions::Vector2XZ(const glm::vec3& vector) {
    return {vector.x, vector.z};
}

// The 2D y goes into z: (3, 4) with y = 1 gives (3, 1, 4), which Vector2XZ turns back into (3, 4).
glm::vec3 VectorExtensions::Vector3XZ(const glm::vec2& vector, float y) {
    return {vector.x, y, vector.y};
}

}  // namespace Velnor::Base::Runtime::Extensions
