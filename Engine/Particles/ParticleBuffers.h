#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/ObjectTable.h"
#include "Engine/Particles/Particle.h"
#include "Engine/Particles/ParticleCollisionEvent.h"

namespace Engine {

// A particle system's storage: its live particles and what its last step hit. The particle world keeps
// that of destroyed systems for new ones, so that a system made for every burst reuses it.
struct ParticleBuffers {
    std::vector<Particle> particles;
    std::vector<ParticleCollisionEvent> collisionEvents;
    std::vector<ObjectId> hitObjects;  // distinct objects hit in the last step
    std::vector<glm::vec3> starts;     // where each particle began the step, while colliding
};

}  // namespace Engine
