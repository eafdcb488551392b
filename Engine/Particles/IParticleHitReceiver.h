#pragma once

namespace Engine {

class SceneObject;

// Implemented by components that want to know when particles hit a collider on their scene object.
// Every step, each particle system that hit colliders on an object queues one notification for that
// object; the frame loop delivers the queue in the input phase of the next frame, before OnFrame, to every
// enabled component of the (still active) object that implements this. During the call, the system's
// ParticleSystem::CollisionEventsWith(object) gives the events of that step.
class IParticleHitReceiver {
public:
    // `system` is the scene object of the particle system whose particles hit.
    virtual void OnParticleHit(SceneObject& system) = 0;

protected:
    ~IParticleHitReceiver() = default;
};

}  // namespace Engine
