#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// One drawn copy of a mesh, as the instanced shaders read it.
struct MeshInstance {
    glm::mat4 model{1.0f};
    // The inverse transpose of the model's 3x3 part, by columns; normalColumns[0].w carries the outline
    // width in pixels for the outline passes, normalColumns[1].w the surface (Engine::Surface) for the mesh
    // pass.
    glm::vec4 normalColumns[3]{};
    glm::vec4 color{1.0f};
};

}  // namespace Engine
