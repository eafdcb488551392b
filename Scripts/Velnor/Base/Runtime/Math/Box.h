#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Velnor::Base::Runtime::Math {

// An oriented box in world space, the shape that box queries and debug drawing take. Holders share one
// box through std::shared_ptr<Box> and may write its fields directly.
class Box {
public:
    Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation);
    // Axis-aligned: the identity rotation.
    Box(const glm::vec3& center, const glm::vec3& halfExtents);

    glm::vec3 halfExtents;  // half the size along each of the box's own axes
    glm::vec3 center;       // world space
    glm::quat rotation;
};

}  // namespace Velnor::Base::Runtime::Math
