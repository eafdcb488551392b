/*
 * Answers every ad request on the spot and displays nothing. Callbacks run inside the call, so a
 * caller must have its own state ready before asking.
 */
#include "Velnor/Base/Ads/VelnorAdsDummy.h"

namespace Velnor::Base::Ads {

void VelnorAdsDummy::ShowBanner(const std::string&) {}

void VelnorAdsDummy::HideBanner() {}

void VelnorAdsDummy::ShowInterstitial(std::int32_t, const std::string&, Callback doneCallback) {
    RequireCallback(doneCallback, "ShowInterstitial", "doneCallback");
    doneCallback();
}

bool VelnorAdsDummy::IsRewardedVideoReady() {
    return true;
}

void VelnorAdsDummy::SuggestRewardedVideo(const std::string&) {}

void VelnorAdsDummy::ShowRewardVideo(const std::string&, Callback successCallback, Callback failCallback) {
    RequireCallback(successCallback, "ShowRewardVideo", "successCallback");
    // Checked although it is not called here, so that a game which omits it fails with this
    // provider too.
    RequireCallback(failCallback, "ShowRewardVideo", "failCallback");
    successCallback();
}

}  // namespace Velnor::Base::Ads
