#pragma once
#include <algorithm>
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

    // A destroyed system's storage, emptied and kept (up to KeptBuffers of them) for a new system:
    // `from` is left without storage.
    void KeepBuffers(ParticleBuffers& from);
    // Gives `to` (a system with no storage yet) the smallest kept storage with room for `particles`
    // particles, and for their paths and hits when `colliding`; none when no kept storage has that room, so
    // that a large system never grows one a small system could have taken.
    void LendBuffers(ParticleBuffers& to, std::size_t particles, bool colliding);
    // The most storages kept, unless templates stocked more.
    static constexpr std::size_t KeptBuffers = 8;

    // Sets aside what `count` more systems take, for a template that holds them as it loads: for each a
    // kept storage for ParticleBuffers::LeastRoom colliding particles, and a place in the list of systems and
    // in the hit queue, so that the systems' first enabling, emission, hits and destruction ask the heap for
    // nothing. A system with more particles grows its storage once, at its first emission.
    void StockSystems(std::size_t count);

    std::size_t SystemCount() const { return systems.Count(); }
    // Live particles over every system.
    std::size_t ParticleCount() const;

private:
    std::size_t KeptLimit() const { return std::max(KeptBuffers, stockedSystems); }

    WalkedList<ParticleSystem*> systems;
    std::vector<ParticleBuffers> kept;
    std::size_t stockedSystems = 0;
    bool registered = false;
};

}  // namespace Engine
