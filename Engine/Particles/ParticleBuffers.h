#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/ObjectTable.h"
#include "Engine/Particles/Particle.h"
#include "Engine/Particles/ParticleCollisionEvent.h"

namespace Engine {

// A particle system's storage: its live particles and what its last step hit. The particle world keeps
// that of destroyed systems for new ones, so that a system made for every burst reuses it.
struct ParticleBuffers {
    // The least room a system makes, and what the world sets aside for each system a loaded template
    // holds: with room in powers of two from here, systems of like sizes (bursts of 10 to 60 coins, sparks
    // of 48) can take over each other's storage.
    static constexpr std::size_t LeastRoom = 64;

    // Room for `count` particles, and for their paths and hits when `colliding`: a step tests each
    // particle once, so its hits are as many as its particles at most.
    void Reserve(std::size_t count, bool colliding);
    bool HasRoom(std::size_t count, bool colliding) const;
    // Empties every list, keeping its room.
    void Clear();

    std::vector<Particle> particles;
    std::vector<ParticleCollisionEvent> collisionEvents;
    std::vector<ObjectId> hitObjects;  // distinct objects hit in the last step
    std::vector<glm::vec3> starts;     // where each particle began the step, while colliding
};

}  // namespace Engine
