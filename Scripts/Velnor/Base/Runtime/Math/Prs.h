#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Transform.h"

namespace Velnor::Base::Runtime::Math {

// A position, rotation and scale, as a value.
class Prs {
public:
    Prs(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    // World: world position, world rotation and lossy scale. Self: the local ones.
    explicit Prs(const Engine::Transform& transform, Engine::Space space = Engine::Space::World);

    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

}  // namespace Velnor::Base::Runtime::Math
