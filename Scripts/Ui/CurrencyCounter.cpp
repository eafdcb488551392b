/*
 * Runs a coin count from the reward to the settled total. A reward starts a burst and stores the
 * promised total, particle hits raise the number shown, and OnFrame removes finished bursts. When
 * the last one is gone it writes the total and raises OnCountDone. Rewards that overlap share one
 * count.
 */
#include "Scripts/Ui/CurrencyCounter.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Audio/Audio.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/SoundBank.h"

namespace Velnor::Zandor::Ui {

void CurrencyCounter::SetValue(std::int32_t value) {
    cachedCoins = value;
    text->SetText(std::to_string(value));
}

// The template's coin value is that of the burst it builds, so the total is taken from the new burst; the
// number it adds to is the one shown before OnCountStart's listeners run, as if it were read first.
void CurrencyCounter::RewardCoins(const glm::vec3& position, std::int32_t coinCount) {
    if (!currencyExplosionFab)
        throw std::invalid_argument("CurrencyCounter::RewardCoins: currencyExplosionFab is not set");
    const std::int32_t shown = cachedCoins;
    CurrencyExplosion& burst = StartBurst(position, coinCount);
    // With 20 shown and 10 coins worth 2 each, the promise is 20 + 10 * 2 = 40.
    cahcedTotalAfterReward = shown + coinCount * burst.Value();
}

void CurrencyCounter::RewardCoins(const glm::vec3& position, std::int32_t coinCount,
                                  std::int32_t endTotalAmount) {
    StartBurst(position, coinCount);
    // Stored after StartBurst, so listeners of OnCountStart still read the earlier total.
    cahcedTotalAfterReward = endTotalAmount;
}

CurrencyExplosion& CurrencyCounter::StartBurst(const glm::vec3& position, std::int32_t coinCount) {
    // A burst that joins a running count raises nothing. The flag turns true after the listeners
    // have run, so they still see IsCounting() as false.
    if (!isCounting)
        onCountStart.Invoke();
    isCounting = true;
    CurrencyExplosion& burst = Engine::Instantiate(currencyExplosionFab, position,
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform().Parent());
    // Needed before the burst joins the list: Done and GetCollisionEvents use the particle system
    // that Init looks up.
    burst.Init(coinCount);
    explosions.emplace_back(burst);
    return burst;
}

void CurrencyCounter::OnParticleHit(Engine::SceneObject& other) {
    const CurrencyExplosion* burst = other.GetComponent<CurrencyExplosion>();
    if (!burst)
        return;
    const std::int32_t hits = burst->GetCollisionEvents(sceneObject());
    // The hits cover the whole last particle step: 3 hits of a burst worth 2 take the number from
    // 14 to 20.
    cachedCoins += hits * burst->Value();
    // One sound for the call, however many coins landed.
    if (hits > 0)
        Engine::Audio::Play(SoundBank::Coin);
    SetValue(cachedCoins);
}

void CurrencyCounter::OnCreate() {
    explosions.reserve(kBurstsAtOnce);
}

// A burst destroyed by someone else counts as over, rather than failing every frame from then on.
void CurrencyCounter::OnFrame() {
    // Without this return an idle counter would write the total and raise OnCountDone every frame.
    if (explosions.empty())
        return;
    // Runs from the back, so that erasing an entry does not shift those still to be visited. The
    // test reads i before lowering it, so index 0 is visited too.
    for (std::size_t i = explosions.size(); i-- > 0;) {
        CurrencyExplosion* burst = explosions[i].Get();
        if (burst && !burst->Done())
            continue;
        if (burst)
            Engine::Destroy(burst->sceneObject());
        explosions.erase(explosions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!explosions.empty())
        return;
    // The promise wins over what the hits added up to: if 9 of 10 coins worth 1 arrive on top of
    // 20, the number goes from 29 to 30.
    cachedCoins = cahcedTotalAfterReward;
    SetValue(cahcedTotalAfterReward);
    // Cleared before the event, so that a listener can give a reward that starts a new count.
    isCounting = false;
    onCountDone.Invoke();
}

void CurrencyCounter::OnDisable() {
    for (const auto& burst : explosions) {
        if (burst)
            Engine::Destroy(burst->sceneObject());
    }
    explosions.clear();
}

void CurrencyCounter::Describe(Engine::TypeBuilder<CurrencyCounter>& type) {
    type.Field<&CurrencyCounter::text>("text")
        .Field<&CurrencyCounter::collider>("collider")
        .Field<&CurrencyCounter::currencyExplosionFab>("currencyExplosionFab")
        .Field<&CurrencyCounter::onCountStart>("OnCountStart")
        .Field<&CurrencyCounter::onCountDone>("OnCountDone")
        .Method<&CurrencyCounter::SetValue>("SetValue");
}

}  // namespace Velnor::Zandor::Ui
