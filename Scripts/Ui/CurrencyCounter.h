#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Content/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/IParticleHitReceiver.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Ui/Label.h"
#include "Scripts/Ui/CurrencyExplosion.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Velnor::Zandor::Ui {

// The on-screen coin counter. A reward starts a burst of coin particles that fly into the counter's
// collider; every particle that arrives adds its burst's coin value to the number shown, and once every
// burst is over the number settles on the promised total. The counter owns its bursts and destroys them.
class CurrencyCounter : public Engine::Component, public Engine::IParticleHitReceiver {
public:
    // Shows `value` as a plain decimal number.
    void SetValue(std::int32_t value);
    // Promises the number shown plus coinCount times the burst template's coin value.
    void RewardCoins(const glm::vec3& position, std::int32_t coinCount);
    // Starts a burst of coinCount coins at `position` (world space); endTotalAmount is shown once every
    // burst is over, replacing the total of any earlier reward.
    void RewardCoins(const glm::vec3& position, std::int32_t coinCount, std::int32_t endTotalAmount);
    bool IsCounting() const { return isCounting; }
    // The number shown now, and the one promised for when every burst is over.
    std::int32_t Shown() const { return cachedCoins; }
    std::int32_t TotalAfterReward() const { return cahcedTotalAfterReward; }

    // Raised when counting starts, and when it is over.
    Engine::EventSink<> OnCountStart() { return onCountStart; }
    Engine::EventSink<> OnCountDone() { return onCountDone; }

    // A particle of `other` hit the counter's collider in the last particle step.
    void OnParticleHit(Engine::SceneObject& other) override;

    static void Describe(Engine::TypeBuilder<CurrencyCounter>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    // A reward at a time in play, the next one at most while the last still flies in: room for these
    // means a reward asks the heap for no list.
    static constexpr std::size_t kBurstsAtOnce = 4;

    CurrencyExplosion& StartBurst(const glm::vec3& position, std::int32_t coinCount);

    // Authored.
    Engine::Ref<Engine::Label> text;
    Engine::Ref<Engine::Collider> collider;  // the shape coins collide with; read by the particles only
    Engine::Template<CurrencyExplosion> currencyExplosionFab;
    Engine::Event<> onCountStart;
    Engine::Event<> onCountDone;

    std::vector<Engine::Ref<CurrencyExplosion>> explosions;  // in order of creation
    std::int32_t cachedCoins = 0;
    std::int32_t cahcedTotalAfterReward = 0;
    bool isCounting = false;
};

}  // namespace Velnor::Zandor::Ui
