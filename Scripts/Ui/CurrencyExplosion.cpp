/*
 * Runs a particle system as one burst of coins. Init must come before the collision and Done
 * queries, which use the system it looks up.
 */
#include "Scripts/Ui/CurrencyExplosion.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Zandor::Ui {

void CurrencyExplosion::Init(std::int32_t count) {
    particleSystem = GetComponent<Engine::ParticleSystem>();
    // For 10 coins and a duration of 2 seconds the rate is (10 + 2) / 2 = 6 particles per second.
    particleSystem->SetRateOverTime(static_cast<float>(count + 2) / particleSystem->Duration());
    particleSystem->SetMaxParticles(count);
}

std::int32_t CurrencyExplosion::GetCollisionEvents(const Engine::SceneObject& go) const {
    return particleSystem->CollisionEventsWith(go);
}

bool CurrencyExplosion::Done() const {
    return !particleSystem->IsPlaying() && particleSystem->ParticleCount() == 0;
}

void CurrencyExplosion::Describe(Engine::TypeBuilder<CurrencyExplosion>& type) {
    type.Field<&CurrencyExplosion::value>("value");
}

}  // namespace Velnor::Zandor::Ui
