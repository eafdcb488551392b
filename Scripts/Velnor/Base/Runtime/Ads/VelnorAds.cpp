/*
 * Keeps the pacing settings that ad providers read and checks callbacks on their behalf. Each of
 * the two Use methods zeroes the other kind's pair, so the last call decides the pacing. Values
 * are stored as given, without a range check.
 */
#include "Velnor/Base/Ads/VelnorAds.h"

#include <stdexcept>

namespace Velnor::Base::Ads {

void VelnorAds::SetShowsNonRewardAds(bool showAds) {
    showsNonRewardAds = showAds;
}

void VelnorAds::UseLevelBasedISInterval(std::int32_t levels, std::int32_t cooldownFromRV) {
    iSIntervalLevels = levels;
    rVCooldownLevels = cooldownFromRV;
    iSIntervalSeconds = 0;
    rVCooldownSeconds = 0;
}

void VelnorAds::UseTimeBasedISInterval(std::int32_t seconds, std::int32_t cooldownFromRV) {
    iSIntervalLevels = 0;
    rVCooldownLevels = 0;
    iSIntervalSeconds = seconds;
    rVCooldownSeconds = cooldownFromRV;
}

void VelnorAds::SetISIntervalAndRvCooldown(std::int32_t levels, std::int32_t levelCooldown,
                                           std::int32_t second, std::int32_t secondsCooldown) {
    iSIntervalLevels = levels;
    rVCooldownLevels = levelCooldown;
    iSIntervalSeconds = second;
    rVCooldownSeconds = secondsCooldown;
}

void VelnorAds::RequireCallback(const Callback& callback, const char* operation, const char* parameter) {
    // Calling an empty std::function would throw std::bad_function_call, which names nothing; this
    // message starts, for example, "VelnorAds::ShowInterstitial: doneCallback is required".
    if (!callback) {
        throw std::invalid_argument(std::string("VelnorAds::") + operation + ": " + parameter +
                                    " is required; pass a callable, even one that does nothing");
    }
}

}  // namespace Velnor::Base::Ads
