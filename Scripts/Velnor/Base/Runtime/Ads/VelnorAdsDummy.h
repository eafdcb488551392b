#pragma once
#include <cstdint>
#include <string>

#include "Velnor/Base/Ads/VelnorAds.h"

namespace Velnor::Base::Ads {

// The provider without an ad network: shows nothing and completes every request at once, before
// returning, so that a game runs end to end. Never raises OnRewardVideoReadyChanged.
class VelnorAdsDummy : public VelnorAds {
public:
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    // Calls doneCallback at once.
    void ShowInterstitial(std::int32_t level, const std::string& placement, Callback doneCallback) override;
    // Always true.
    bool IsRewardedVideoReady() override;
    void SuggestRewardedVideo(const std::string& placement) override;
    // Calls successCallback at once; never failCallback. Both are still required.
    void ShowRewardVideo(const std::string& placement, Callback successCallback,
                         Callback failCallback) override;
};

}  // namespace Velnor::Base::Ads
