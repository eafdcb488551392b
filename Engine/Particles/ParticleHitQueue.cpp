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

void ParticleHitQueue::Step(float) {
    delivering.swap(pending);
    for (const Entry& entry : delivering) {
        SceneObject* hit = entry.hit.Get();
        if (!hit || !hit->ActiveInHierarchy() || !entry.system)
            continue;
        // Receivers are gathered first: a handler may add or destroy components of the object.
        receivers.clear();
        for (const auto& component : hit->Components()) {
            if (dynamic_cast<IParticleHitReceiver*>(component.get()))
                receivers.push_back(component->Id());
        }
        for (ObjectId id : receivers) {
            auto* component = static_cast<Component*>(ObjectTable::Resolve(id));
            SceneObject* system = entry.system.Get();
            if (!component || !system || !component->IsActiveAndEnabled())
                continue;
            try {
                dynamic_cast<IParticleHitReceiver&>(*component).OnParticleHit(*system);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }
    delivering.clear();
}

}  // namespace Engine
