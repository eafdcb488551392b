#include "Engine/Particles/ParticleWorld.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Log.h"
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
    if (std::find(systems.begin(), systems.end(), &system) == systems.end())
        systems.push_back(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    const auto found = std::find(systems.begin(), systems.end(), &system);
    if (found == systems.end())
        return;
    if (stepping) {
        *found = nullptr;
        ++holes;
    } else {
        systems.erase(found);
    }
}

void ParticleWorld::Step(float deltaTime) {
    stepping = true;
    for (ParticleSystem* system : systems) {
        if (!system)
            continue;
        try {
            system->Step(deltaTime);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    stepping = false;
    if (holes > 0) {
        std::erase(systems, nullptr);
        holes = 0;
    }
}

std::size_t ParticleWorld::ParticleCount() const {
    std::size_t count = 0;
    for (const ParticleSystem* system : systems) {
        if (system)
            count += static_cast<std::size_t>(system->ParticleCount());
    }
    return count;
}

}  // namespace Engine
