#pragma once
#include <glm/vec3.hpp>

namespace Engine {

// The scene's one directional light and its ambient light.
struct Lighting {
    // The way the light travels, in world space: from above, a little from the left and from behind a
    // camera that looks along +Z.
    glm::vec3 direction{0.35f, -0.8f, 0.45f};
    glm::vec3 color{0.7f, 0.7f, 0.68f};
    glm::vec3 ambient{0.42f, 0.43f, 0.47f};
};

}  // namespace Engine
