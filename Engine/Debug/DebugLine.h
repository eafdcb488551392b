#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// One recorded debug line, in world space.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};
    float duration = 0.0f;   // seconds of game time, as drawn
    bool depthTest = true;   // false: drawn over everything
    double expiresAt = 0.0;  // game time after which it is gone
};

}  // namespace Engine
