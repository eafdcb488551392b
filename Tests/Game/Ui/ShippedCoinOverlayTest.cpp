/*
 * Plays coin rewards in the shipped overlay and reads the result off the counter's label, as a
 * player would see it. SetUp builds a scene camera, shows the overlay and finds the counter and
 * its label. A test then rewards coins at a world point, ticks until counting ends and examines
 * the number shown after each frame. The position test projects the counter's corners through the
 * UI camera instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/Ui/CurrencyCounter.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "ShippedUiFixture.h"

using Velnor::Zandor::Ui::CurrencyCounter;
using Velnor::Zandor::Ui::CurrencyCounterOverlay;

namespace {

// The shipped coin overlay, shown over a 3D scene seen by a main camera 10 m behind the origin.
class ShippedCoinOverlayTest : public Testing::ShippedUiTest {
protected:
    void SetUp() override {
        // Created inactive and switched on after the camera is placed and marked as main, so it is
        // complete when it becomes active.
        Engine::SceneObject& eye = runtime.CreateObject("MainCamera", nullptr, false);
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Engine::Camera>().SetMain(true);
        eye.SetActive(true);
        Run(1);
        ASSERT_NE(manager, nullptr);
        overlay = manager->ShowOverlay<CurrencyCounterOverlay>().Get();
        ASSERT_NE(overlay, nullptr) << "the overlay is in the UiManager's list";
        Run(1);
        counter = overlay->GetComponentInChildren<CurrencyCounter>();
        ASSERT_NE(counter, nullptr);
        const Engine::Transform* count = counter->transform().Find("Count");
        ASSERT_NE(count, nullptr);
        label = count->GetComponent<Engine::Label>();
        ASSERT_NE(label, nullptr);
    }

    // std::stoi throws if the label does not begin with a number, which fails the test.
    int Shown() const { return std::stoi(std::string(label->Text())); }

    // The number shown after each frame, until counting is over (at most five seconds).
    std::vector<int> RunWhileCounting() {
        std::vector<int> shown;
        // The last entry belongs to the frame in which counting stopped. The result is empty if
        // nothing was being counted, and after 300 frames the caller has to check IsCounting to
        // tell a timeout from an end.
        for (int frame = 0; frame < 300 && counter->IsCounting(); ++frame) {
            Run(1);
            shown.push_back(Shown());
        }
        return shown;
    }

    // The rectangle's corners as the UI camera shows them.
    std::vector<glm::vec2> OnScreen(Engine::UiRect& rect) const {
        std::vector<glm::vec2> corners;
        for (const glm::vec3& corner : rect.WorldCorners())
            corners.emplace_back(manager->Camera()->WorldToScreenPoint(corner));
        return corners;
    }

    CurrencyCounterOverlay* overlay = nullptr;
    CurrencyCounter* counter = nullptr;
    Engine::Label* label = nullptr;
};

}  // namespace

TEST_F(ShippedCoinOverlayTest, CoinsRewardedAtAScenePointFlyIntoTheCounterAndSettleOnThePromisedTotal) {
    struct Case {
        const char* where;
        glm::vec3 source;
        int coins;
    };
    const Case cases[] = {
        {"the bottom of the screen", {0, -4.5f, 0}, 25},
        {"the left edge", {-2.8f, 0, 0}, 10},
        {"deep in the scene", {1, 2, 30}, 40},
    };
    // The total carries over between the cases: 120 + 25 = 145, then 155, then 195.
    int total = 120;
    overlay->SetCount(total);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int before = total;
        total += c.coins;
        overlay->RewardCoins(c.source, c.coins, nullptr);
        // Counting has to begin within the call, or the loop below would end before its first
        // frame.
        ASSERT_TRUE(counter->IsCounting());
        const std::vector<int> shown = RunWhileCounting();
        ASSERT_FALSE(counter->IsCounting()) << "every burst is over within five seconds";
        // Two entries leave at least one after the last is dropped, so the minimum and maximum
        // below have something to point to.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back(), total);
        EXPECT_EQ(Shown(), total);

        // Before the final snap the number rose as coins arrived, not in one step at the end.
        const std::vector<int> arriving(shown.begin(), shown.end() - 1);
        // A set keeps each number once, so a number that stays up for many frames counts as one of
        // the three steps required.
        const std::set<int> between(arriving.begin(), arriving.end());
        EXPECT_GE(
            std::count_if(between.begin(), between.end(), [&](int v) { return v > before && v < total; }), 3);
        // Up to a fifth of the coins may still be missing before the snap: for 25 coins 145 - 5 =
        // 140 is enough, for 10 it is 155 - 2 = 153.
        EXPECT_GE(*std::max_element(arriving.begin(), arriving.end()), total - c.coins / 5)
            << "nearly every coin reached the counter's collider";
        EXPECT_GE(*std::min_element(arriving.begin(), arriving.end()), before);
    }
}

TEST_F(ShippedCoinOverlayTest, TheCounterSitsInViewAtTheTopOfThePortraitScreen) {
    Engine::UiRect* rect = counter->GetComponent<Engine::UiRect>();
    ASSERT_NE(rect, nullptr);
    for (const glm::vec2& corner : OnScreen(*rect)) {
        EXPECT_GE(corner.x, 0.0f);
        EXPECT_LE(corner.x, 720.0f);
        // Screen y grows upwards, so the counter must lie wholly in the top fifth, from 1024 to
        // 1280.
        EXPECT_GE(corner.y, 1280.0f * 0.8f);
        EXPECT_LE(corner.y, 1280.0f);
    }
    const Engine::Transform* icon = counter->transform().Find("CoinIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetComponent<Engine::Image>(), nullptr);
    EXPECT_EQ(counter->sceneObject().Layer(), 30) << "the coin counter's layer, which the coins collide with";
}
