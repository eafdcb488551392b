/*
 * Checks the ads dummy: its pacing values at the start and after each setter, its flag for
 * non-reward ads, and that requests finish inside the call that makes them. Pacing and PacingOf
 * gather the four pacing values, so that one comparison also notices a field that should not have
 * changed. Several tests call through the VelnorAds base, as users of the interface would.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "Velnor/Base/Ads/VelnorAdsDummy.h"

using Velnor::Base::Ads::VelnorAds;
using Velnor::Base::Ads::VelnorAdsDummy;

namespace {

// The order matters: PacingOf and the braces in the tests fill it by position, seconds first and
// then levels, each with the interval before the cooldown.
struct Pacing {
    int iSIntervalSeconds;
    int rVCooldownSeconds;
    int iSIntervalLevels;
    int rVCooldownLevels;
    bool operator==(const Pacing&) const = default;
};

Pacing PacingOf(const VelnorAds& ads) {
    return {ads.ISIntervalSeconds(), ads.RVCooldownSeconds(), ads.ISIntervalLevels(), ads.RVCooldownLevels()};
}

}  // namespace

TEST(VelnorAdsDummy, StartsWithTimeBasedPacingAndNoNonRewardAds) {
    const VelnorAdsDummy ads;
    EXPECT_EQ(PacingOf(ads), (Pacing{30, 30, 0, 1}));
    EXPECT_FALSE(ads.ShowsNonRewardAds());
}

TEST(VelnorAdsDummy, PacingSettersWriteTheirFields) {
    VelnorAdsDummy ads;
    ads.UseLevelBasedISInterval(3, 2);
    // Choosing one kind of pacing clears the other: the level-based setter puts both seconds to 0,
    // and the time-based one below puts both levels to 0.
    EXPECT_EQ(PacingOf(ads), (Pacing{0, 0, 3, 2}));
    ads.UseTimeBasedISInterval(60, 45);
    EXPECT_EQ(PacingOf(ads), (Pacing{60, 45, 0, 0}));
    ads.SetISIntervalAndRvCooldown(1, 2, 3, 4);
    // This setter takes the levels first: 1 and 2 are levels, 3 and 4 seconds, which Pacing lists
    // the other way round. Four different numbers make a swap visible.
    EXPECT_EQ(PacingOf(ads), (Pacing{3, 4, 1, 2}));
}

TEST(VelnorAdsDummy, SetShowsNonRewardAdsSetsTheFlag) {
    VelnorAdsDummy ads;
    VelnorAds& facade = ads;
    facade.SetShowsNonRewardAds(true);
    EXPECT_TRUE(ads.ShowsNonRewardAds());
    facade.SetShowsNonRewardAds(false);
    EXPECT_FALSE(ads.ShowsNonRewardAds());
}

TEST(VelnorAdsDummy, CompletesEveryRequestAtOnce) {
    VelnorAdsDummy ads;
    VelnorAds& facade = ads;
    int done = 0;
    int success = 0;
    int fail = 0;

    facade.ShowInterstitial(4, "level_end", [&] { ++done; });
    // Read straight after the call, so the callback must have run before ShowInterstitial
    // returned.
    EXPECT_EQ(done, 1);

    facade.ShowRewardVideo(
        "double_coins", [&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_TRUE(facade.IsRewardedVideoReady());
}

TEST(VelnorAdsDummy, NeverRaisesRewardVideoReadyChanged) {
    VelnorAdsDummy ads;
    int raised = 0;
    ads.OnRewardVideoReadyChanged().AddListener([&](bool) { ++raised; });

    ads.ShowBanner("bottom");
    ads.HideBanner();
    ads.SuggestRewardedVideo("double_coins");
    ads.ShowRewardVideo(
        "double_coins", [] {}, [] {});
    ads.ShowInterstitial(1, "level_end", [] {});

    EXPECT_EQ(raised, 0);
}

TEST(VelnorAdsDummy, AnAbsentCallbackThrowsBeforeAnyCallbackRuns) {
    VelnorAdsDummy ads;
    int success = 0;
    EXPECT_THROW(ads.ShowInterstitial(1, "level_end", nullptr), std::invalid_argument);
    EXPECT_THROW(ads.ShowRewardVideo("p", nullptr, [] {}), std::invalid_argument);
    // Here the success callback is present and only the other is null. Both have to be checked
    // before either runs, so success stays at 0.
    EXPECT_THROW(ads.ShowRewardVideo(
                     "p", [&] { ++success; }, nullptr),
                 std::invalid_argument);
    EXPECT_EQ(success, 0);
}
