#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Velnor::Zandor::Ui {

// One burst of coin particles, next to the particle system that carries them. The counter creates it,
// calls Init and destroys it once it is Done.
class CurrencyExplosion : public Engine::Component {
public:
    // Emits count + 2 particles over the system's main duration, never more than count alive at once.
    // Throws Engine::MissingReference when the burst's object has no particle system.
    void Init(std::int32_t count);
    // The collision events of the last particle step between the burst and `go`.
    std::int32_t GetCollisionEvents(const Engine::SceneObject& go) const;
    // Coins per particle.
    std::int32_t Value() const { return value; }
    // The particle system has stopped playing and has no live particle.
    bool Done() const;

    static void Describe(Engine::TypeBuilder<CurrencyExplosion>& type);

private:
    std::int32_t value = 1;  // authored
    Engine::Ref<Engine::ParticleSystem> particleSystem;
};

}  // namespace Velnor::Zandor::Ui
