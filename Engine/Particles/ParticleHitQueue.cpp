/*
 * Holds particle hits until the next Step and then reports them to the receivers on each hit
 * object. Entries keep Refs, because either object may be destroyed in between.
 */
#include "Engine/Particles/ParticleHitQueue.h"

#include <exception>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Particles/IParticleHitReceiver.h"

namespace Engine {

ParticleHitQueue::ParticleHitQueue() {
    Runtime::Current().AddSystem(FramePhase::Input, *this);
}

void ParticleHitQueue::Push(SceneObject& system, SceneObject& hit) {
    pending.push_back({system, hit});
}

void ParticleHitQueue::Reserve(std::size_t entries) {
    pending.reserve(entries);
    // Both lists need the room, since each Step swaps their storage.
    delivering.reserve(entries);
}

void ParticleHitQueue::Step(float) {
    // Hits pushed by a receiver land in the other list and wait for the next Step.
    delivering.swap(pending);
    for (const Entry& entry : delivering) {
        SceneObject* hit = entry.hit.Get();
        if (!hit || !hit->ActiveInHierarchy() || !entry.system)
            continue;
        const ObjectId hitId = hit->Id();
        hit->WalkComponents([&](Component& component) {
            auto* receiver = dynamic_cast<IParticleHitReceiver*>(&component);
            // Looked up again for each component, as the previous receiver may have destroyed the
            // system.
            SceneObject* system = entry.system.Get();
            if (!system)
                return true;
            if (receiver && component.IsActiveAndEnabled()) {
                try {
                    receiver->OnParticleHit(*system);
                } catch (...) {
                    Log::Exception(std::current_exception());
                }
            }
            // Ends the walk once a receiver has destroyed the hit object; the id is compared
            // because the pointer may dangle.
            return ObjectTable::Resolve(hitId) != hit;
        });
    }
    delivering.clear();
}

}  // namespace Engine
