#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/RuntimeService.h"
#include "Engine/Core/WalkedList.h"
#include "Engine/Particles/ParticleBuffers.h"

namespace Engine {

class ParticleSystem;

// Steps every enabled ParticleSystem of one Runtime once per frame, in the animation phase, in the order
// they were enabled. Systems join when enabled on an active object and leave when disabled or destroyed;
// one that joins during a step is first stepped in the next frame.
class ParticleWorld : public RuntimeService, public FrameSystem {
public:
    // Called by systems as they are enabled and disabled.
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    void Step(float deltaTime) override;

    // A destroyed system's storage, emptied and kept for a new system: up to KeptBuffers of them, the
    // largest when more come. `from` is left without storage.
    void KeepBuffers(ParticleBuffers& from);
    // Gives `to` (a system with no storage yet) the smallest kept storage with room for `particles` (and
    // for their hits when `colliding`), or the largest kept one when none has, if any.
    void LendBuffers(ParticleBuffers& to, std::size_t particles, bool colliding);
    static constexpr std::size_t KeptBuffers = 8;

    std::size_t SystemCount() const { return systems.Count(); }
    // Live particles over every system.
    std::size_t ParticleCount() const;

private:
    WalkedList<ParticleSystem*> systems;
    std::vector<ParticleBuffers> kept;
    bool registered = false;
};

}  // namespace Engine
