#include "Engine/Particles/ParticleWorld.h"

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
        runtime.Service<ParticleHitQueue>().Reserve(stockedSystems);
        registered = true;
    }
    if (!systems.Contains(&system))
        systems.Add(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    systems.Remove(&system);
}

void ParticleWorld::KeepBuffers(ParticleBuffers& from) {
    if (kept.size() < KeptLimit()) {
        kept.reserve(KeptLimit());
        from.Clear();
        kept.push_back(std::move(from));
    }
    from = ParticleBuffers{};
}

void ParticleWorld::StockSystems(std::size_t count) {
    stockedSystems += count;
    systems.Reserve(stockedSystems);
    kept.reserve(KeptLimit());
    for (std::size_t i = 0; i < count; ++i) {
        ParticleBuffers buffers;
        buffers.Reserve(ParticleBuffers::LeastRoom, true);
        kept.push_back(std::move(buffers));
    }
    // A queue made later takes its room when this world makes it.
    if (registered)
        Runtime::Current().Service<ParticleHitQueue>().Reserve(stockedSystems);
}

void ParticleWorld::LendBuffers(ParticleBuffers& to, std::size_t particles, bool colliding) {
    // The least room that fits, so that a system that does not collide leaves collision storage alone.
    const auto room = [](const ParticleBuffers& buffers) {
        return std::pair(buffers.particles.capacity(), buffers.starts.capacity());
    };
    auto best = kept.end();
    for (auto buffers = kept.begin(); buffers != kept.end(); ++buffers) {
        if (buffers->HasRoom(particles, colliding) && (best == kept.end() || room(*buffers) < room(*best)))
            best = buffers;
    }
    if (best == kept.end())
        return;
    to = std::move(*best);
    kept.erase(best);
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
