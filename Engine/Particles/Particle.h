#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // metres per second
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 1.0f;  // seconds; it dies when its age reaches this
};

}  // namespace Engine
