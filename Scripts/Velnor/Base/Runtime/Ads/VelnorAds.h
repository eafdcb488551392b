#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"

namespace Velnor::Base::Ads {

// The provider-neutral face of advertising: banners, interstitials and rewarded videos. A game holds one
// and calls it; a provider subclass does the work. The pacing settings are kept here for providers to
// read; the facade itself applies none of them.
class VelnorAds {
public:
    using Callback = std::function<void()>;

    virtual ~VelnorAds() = default;

    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    // The provider calls doneCallback once the interstitial is over or was skipped.
    virtual void ShowInterstitial(std::int32_t level, const std::string& placement,
                                  Callback doneCallback) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    // Tells the provider that a rewarded-video offer is being shown to the player at this placement.
    virtual void SuggestRewardedVideo(const std::string& placement) = 0;
    // The provider calls exactly one of the callbacks: successCallback when the reward is earned.
    virtual void ShowRewardVideo(const std::string& placement, Callback successCallback,
                                 Callback failCallback) = 0;
    // Whether banners and interstitials may be shown at all; rewarded videos are not affected.
    virtual void SetShowsNonRewardAds(bool showAds);
    bool ShowsNonRewardAds() const { return showsNonRewardAds; }

    // Selects level-based pacing: the time-based settings become 0.
    void UseLevelBasedISInterval(std::int32_t levels, std::int32_t cooldownFromRV);
    // Selects time-based pacing: the level-based settings become 0.
    void UseTimeBasedISInterval(std::int32_t seconds, std::int32_t cooldownFromRV);
    // Sets all four settings; both kinds of pacing may then be active at once.
    void SetISIntervalAndRvCooldown(std::int32_t levels, std::int32_t levelCooldown, std::int32_t second,
                                    std::int32_t secondsCooldown);

    std::int32_t ISIntervalSeconds() const { return iSIntervalSeconds; }
    std::int32_t RVCooldownSeconds() const { return rVCooldownSeconds; }
    std::int32_t ISIntervalLevels() const { return iSIntervalLevels; }
    std::int32_t RVCooldownLevels() const { return rVCooldownLevels; }

    // Raised by a provider when a rewarded video becomes ready (true) or stops being ready (false).
    Engine::EventSink<bool> OnRewardVideoReadyChanged() { return rewardVideoReadyChanged; }

protected:
    // Providers call this on every required callback before doing anything else.
    // Throws std::invalid_argument naming the operation and the parameter when the callback is empty.
    static void RequireCallback(const Callback& callback, const char* operation, const char* parameter);

private:
    std::int32_t iSIntervalSeconds = 30;  // seconds; 0 while level-based pacing is selected
    std::int32_t rVCooldownSeconds = 30;  // seconds after a rewarded video; 0 while level-based
    std::int32_t iSIntervalLevels = 0;    // levels; 0 while time-based pacing is selected
    std::int32_t rVCooldownLevels = 1;    // levels after a rewarded video; 0 while time-based
    Engine::Event<bool> rewardVideoReadyChanged;
    bool showsNonRewardAds = false;
};

}  // namespace Velnor::Base::Ads
