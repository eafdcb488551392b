#include "Engine/Particles/ParticleWorld.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleHitQueue.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Engine {

void ParticleWorld::Add(ParticleSystem& system) {
    if (!registered) {
        Runtime& runtime = Runtime::Current();
        runtime.AddSystem(FramePhase::Animation, *this);
        // The queue delivers this world's hits; make it now so it is stepped from the next frame on.
        runtime.Service<ParticleHitQueue>();
        registered = true;
    }
    if (!systems.Contains(&system))
        systems.Add(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    systems.Remove(&system);
}

namespace {
std::size_t RoomOf(const ParticleBuffers& buffers) {
    return buffers.particles.capacity();
}
}  // namespace

void ParticleWorld::KeepBuffers(ParticleBuffers& from) {
    from.particles.clear();
    from.collisionEvents.clear();
    from.hitObjects.clear();
    from.starts.clear();
    if (kept.size() < KeptBuffers) {
        kept.reserve(KeptBuffers);
        kept.push_back(std::move(from));
    } else {
        // Full: the largest stay, so that a burst of the largest size finds room.
        const auto smallest = std::min_element(
            kept.begin(), kept.end(), [](const auto& a, const auto& b) { return RoomOf(a) < RoomOf(b); });
        if (RoomOf(*smallest) < RoomOf(from))
            std::swap(*smallest, from);
    }
    from = ParticleBuffers{};
}

void ParticleWorld::LendBuffers(ParticleBuffers& to, std::size_t particles, bool colliding) {
    if (kept.empty())
        return;
    // One that fits before one that does not; the smallest of those that fit, the largest of the others.
    const auto fits = [&](const ParticleBuffers& buffers) {
        return RoomOf(buffers) >= particles && (!colliding || buffers.starts.capacity() >= particles);
    };
    const auto better = [&](const ParticleBuffers& a, const ParticleBuffers& b) {
        const bool aFits = fits(a);
        const bool bFits = fits(b);
        if (aFits != bFits)
            return aFits;
        return aFits ? RoomOf(a) < RoomOf(b) : RoomOf(a) > RoomOf(b);
    };
    const auto chosen = std::min_element(kept.begin(), kept.end(), better);
    to = std::move(*chosen);
    if (chosen != kept.end() - 1)
        *chosen = std::move(kept.back());
    kept.pop_back();
}

void ParticleWorld::Step(float deltaTime) {
    systems.Walk([deltaTime](ParticleSystem* system) {
        try {
            system->Step(deltaTime);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    });
}

std::size_t ParticleWorld::ParticleCount() const {
    std::size_t count = 0;
    for (const ParticleSystem* system : systems)
        count += static_cast<std::size_t>(system->ParticleCount());
    return count;
}

}  // namespace Engine
