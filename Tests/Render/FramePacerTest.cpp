/*
 * Drives the pacer with made-up clock readings in seconds, so no test really waits. NextFrameStart
 * answers when a frame may begin; BeginFrame takes the actual start and returns how far game time
 * advances, and its calls carry state from one check to the next.
 */
#include <gtest/gtest.h>

#include "Engine/Render/FramePacer.h"

namespace Testing {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, PacesFramesAtTheTargetRate) {
    Engine::FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(10.0), 10.0) << "the first frame starts at once";
    // With no earlier frame to measure from, the step is one period, 1/60 s.
    EXPECT_FLOAT_EQ(pacer.BeginFrame(10.0), static_cast<float>(kPeriod));
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(10.005), 10.0 + kPeriod) << "an early caller waits";
    EXPECT_FLOAT_EQ(pacer.BeginFrame(10.0 + kPeriod), static_cast<float>(kPeriod));
}

TEST(FramePacer, ALateFrameStartsAtOnceAndAdvancesTheMeasuredTime) {
    Engine::FramePacer pacer;
    pacer.BeginFrame(1.0);
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(1.05), 1.05);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(1.05), 0.05f);
    // Paced from the late frame: no run of quick frames to catch up.
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(1.051), 1.05 + kPeriod);
}

TEST(FramePacer, AStallAdvancesGameTimeByAtMostTheLimit) {
    Engine::FramePacer pacer;
    pacer.BeginFrame(0.0);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(5.0), static_cast<float>(Engine::FramePacer::MaxDeltaTime));
    // The stall moved the measured time on to 5.0, so the part cut off by the limit is not paid
    // out later.
    EXPECT_FLOAT_EQ(pacer.BeginFrame(5.0), 0.0f) << "time that did not pass is not game time";
}

TEST(FramePacer, ResetForgetsTheTimeAway) {
    Engine::FramePacer pacer;
    pacer.BeginFrame(0.0);
    pacer.Reset();
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(3.0), 3.0);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(3.0), static_cast<float>(kPeriod));
}

TEST(FramePacer, WithoutATargetFramesFollowTheSwap) {
    Engine::FramePacer pacer;
    pacer.SetTargetFrameRate(-1);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(2.0), static_cast<float>(kPeriod));
    // At 60 frames a second the answer would be about 2.0167; without a target it is the caller's
    // own time.
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(2.001), 2.001);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(2.007), 0.007f);
}

}  // namespace
}  // namespace Testing
