#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class SceneObject;

// Carries particle hits from the simulation to the hit objects' components: systems push one entry per
// (system, hit object) pair and step while they simulate; in the next frame's input phase, before OnFrame,
// each entry calls IParticleHitReceiver::OnParticleHit on every enabled component of the hit object that
// implements it, in component order. Entries whose system or hit object has been destroyed, or whose hit
// object is inactive, are dropped. An exception escaping a receiver is logged and delivery goes on.
class ParticleHitQueue : public RuntimeService, public FrameSystem {
public:
    ParticleHitQueue();

    void Push(SceneObject& system, SceneObject& hit);
    // Room for `entries` pushes in one frame.
    void Reserve(std::size_t entries);
    void Step(float deltaTime) override;

    std::size_t PendingCount() const { return pending.size(); }

private:
    struct Entry {
        Ref<SceneObject> system;
        Ref<SceneObject> hit;
    };

    std::vector<Entry> pending;
    std::vector<Entry> delivering;  // reused every frame
};

}  // namespace Engine
