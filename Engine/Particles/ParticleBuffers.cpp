/*
 * Manages the room of a particle system's lists, counting the three collision lists only when it
 * collides.
 */
#include "Engine/Particles/ParticleBuffers.h"

namespace Engine {

void ParticleBuffers::Reserve(std::size_t count, bool colliding) {
    particles.reserve(count);
    if (!colliding)
        return;
    starts.reserve(count);
    collisionEvents.reserve(count);
    hitObjects.reserve(count);
}

bool ParticleBuffers::HasRoom(std::size_t count, bool colliding) const {
    // Compares capacity, not size, so cleared buffers still count as having room.
    return particles.capacity() >= count &&
           (!colliding || (starts.capacity() >= count && collisionEvents.capacity() >= count &&
                           hitObjects.capacity() >= count));
}

void ParticleBuffers::Clear() {
    particles.clear();
    collisionEvents.clear();
    hitObjects.clear();
    starts.clear();
}

}  // namespace Engine
