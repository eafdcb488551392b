/*
 * Checks how the on-screen hand trails the pointer, first as plain arithmetic and then in the
 * running UI. The SmoothDamp tests need no Runtime: each passes in a position and a velocity, and
 * the velocity is carried from step to step by reference. The fixture tests script pointer events
 * by frame number, show the overlay through the UiManager and then tick frames, reading the hand's
 * position, its animator flag and the values it publishes.
 */
#include "Scripts/Ui/HandOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Core/Log.h"
#include "ShippedUiFixture.h"

using Velnor::Zandor::Ui::HandOverlay;

namespace {

// In seconds; the top speed below is in pixels per second.
constexpr float kSmoothTime = 0.08f;
constexpr float kMaxSpeed = 3000.0f;

class HandOverlayTest : public Testing::ShippedUiTest {
protected:
    HandOverlay& Shown() {
        HandOverlay* overlay = manager->ShowOverlay<HandOverlay>().Get();
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }
};

}  // namespace

// The expected numbers follow from a spring rate of 2 / 0.08 = 25 per second. Over 1/60 s the
// decay factor is about 0.6592, so x = 100 - (100 + 41.667) * 0.6592 = 6.614 and the velocity is
// 25 * 41.667 * 0.6592 = 686.66. An axis without a gap must stay exactly zero.
TEST(HandOverlaySmoothDamp, TakesOneStepOfTheCriticallyDampedSpring) {
    glm::vec2 velocity(0.0f);
    const glm::vec2 moved =
        HandOverlay::SmoothDamp({0, 0}, {100, 0}, velocity, kSmoothTime, kMaxSpeed, 1 / 60.0f);
    EXPECT_NEAR(moved.x, 6.613895f, 1e-4f);
    EXPECT_NEAR(velocity.x, 686.6625f, 1e-2f);
    EXPECT_EQ(moved.y, 0.0f);
    EXPECT_EQ(velocity.y, 0.0f);
}

TEST(HandOverlaySmoothDamp, ConvergesOnAStillTargetWithoutPassingIt) {
    const glm::vec2 target(200, 100);
    for (const glm::vec2 start : {glm::vec2(0, 0), glm::vec2(500, -300), glm::vec2(200, 90)}) {
        SCOPED_TRACE(testing::Message() << start.x << ", " << start.y);
        glm::vec2 position = start;
        glm::vec2 velocity(0.0f);
        // 600 frames are ten seconds, 125 times the smooth time, so what is left of the gap must
        // be tiny.
        for (int frame = 0; frame < 600; ++frame) {
            position = HandOverlay::SmoothDamp(position, target, velocity, kSmoothTime, kMaxSpeed, 1 / 60.0f);
            // The dot product is negative while the position is short of the target along the line
            // of approach. From (0, 0) to (200, 100), the halfway point gives (-100, -50) . (200,
            // 100) = -25000; a point beyond the target would give a positive value.
            EXPECT_LE(glm::dot(position - target, target - start), 0.0f)
                << "passed the target in frame " << frame;
        }
        EXPECT_LT(glm::distance(position, target), 1e-3f);
        EXPECT_LT(glm::length(velocity), 1e-2f);
    }
}

TEST(HandOverlaySmoothDamp, AStepThatWouldPassTheTargetLandsOnItAtRest) {
    // At this speed a frame covers up to 50 pixels while the target is 10 away. The comparisons
    // below are exact because the step must end on the target itself with its velocity cleared.
    glm::vec2 velocity(3000, 0);
    const glm::vec2 moved =
        HandOverlay::SmoothDamp({0, 0}, {10, 0}, velocity, kSmoothTime, kMaxSpeed, 1 / 60.0f);
    EXPECT_EQ(moved, glm::vec2(10, 0));
    EXPECT_EQ(velocity, glm::vec2(0, 0));
}

TEST(HandOverlaySmoothDamp, AJumpIsFollowedNoFasterThanTheTopSpeed) {
    struct Case {
        float maxSpeed;
        bool limited;
    };
    // The second case is the control: with a practically unlimited top speed the same jump must
    // exceed 3000, which shows that the limit is what holds the first case back.
    for (const Case c : {Case{kMaxSpeed, true}, Case{1e9f, false}}) {
        SCOPED_TRACE(c.maxSpeed);
        glm::vec2 position(0.0f);
        glm::vec2 velocity(0.0f);
        float fastest = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            const glm::vec2 next =
                HandOverlay::SmoothDamp(position, {10000, 0}, velocity, kSmoothTime, c.maxSpeed, 1 / 60.0f);
            // Speed is measured from the distance really moved in the frame, not from the velocity
            // SmoothDamp hands back.
            fastest = std::max(fastest, glm::distance(next, position) * 60.0f);
            position = next;
        }
        EXPECT_EQ(fastest <= kMaxSpeed, c.limited) << "fastest " << fastest << " pixels per second";
        EXPECT_LT(glm::distance(position, glm::vec2(10000, 0)), 1e-2f);
    }
}

TEST_F(HandOverlayTest, TheHandFollowsThePointerOnTheCanvasPlaneAndShowsWhenItIsPressed) {
    Engine::Log::Capture log;
    HandOverlay& overlay = Shown();
    script.Move(1, {100, 100});
    script.Press(3, {400, 900});
    script.Release(6, {400, 900});
    // Entry 0 is frame 1, so a press in frame 3 and a release in frame 6 read as held in frames 3,
    // 4 and 5.
    const std::vector<bool> held = {false, false, true, true, true, false, false, false};
    glm::vec2 previous(100, 100);
    for (std::size_t frame = 0; frame < held.size(); ++frame) {
        SCOPED_TRACE(frame + 1);
        Run(1);
        EXPECT_EQ(overlay.hand->GetBool("Pressed"), held[frame]);
        const glm::vec3 expected = manager->Camera()->ScreenToWorldPoint(overlay.CurrentHandPosition().x,
                                                                         overlay.CurrentHandPosition().y,
                                                                         manager->Canvas()->PlaneDistance());
        EXPECT_LT(glm::distance(overlay.hand->transform().Position(), expected), 1e-3f);
        // Index 2 is frame 3, the first with the pointer at y = 900. From there the hand must
        // climb in each frame without arriving.
        if (frame >= 2) {
            EXPECT_GT(overlay.CurrentHandPosition().y, previous.y) << "on its way to the press";
            EXPECT_LT(overlay.CurrentHandPosition().y, 900.0f);
        }
        previous = overlay.CurrentHandPosition();
    }
    EXPECT_TRUE(log.Entries().empty())
        << "without a handPosition asset nothing is published and nothing fails";
}

TEST_F(HandOverlayTest, PublishesTheSmoothedPositionEveryFrame) {
    auto& published = runtime.CreateAsset<Velnor::Base::Values::Vector2Value>("HandPosition");
    std::vector<glm::vec2> values;
    published.AddListener([&](glm::vec2 value) { values.push_back(value); });
    HandOverlay& overlay = Shown();
    // Assigned before the first frame runs, so that three frames give exactly three values.
    overlay.handPosition = &published;
    script.Move(1, {300, 300});
    Run(3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.back(), overlay.CurrentHandPosition());
    // The pointer rests at (300, 300) from frame 1 on, so two different values mean that the
    // hand's own moving position is published.
    EXPECT_NE(values[0], values[1]);
}

// A paused game holds game time; the hand still follows the pointer over the pause screen.
TEST_F(HandOverlayTest, FollowsThePointerInRealTimeWhileGameTimeIsHeld) {
    HandOverlay& overlay = Shown();
    Run(1);
    runtime.SetTimeScale(0.0f);
    // Script frames are absolute; one has already run, so the move is set for the frame that comes
    // next.
    script.Move(runtime.FrameCount() + 1, {500, 700});
    Run(120);
    EXPECT_LT(glm::distance(overlay.CurrentHandPosition(), glm::vec2(500, 700)), 1e-2f);
}
