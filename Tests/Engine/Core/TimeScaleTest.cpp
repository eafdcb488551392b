/*
 * Checks that the time scale slows or halts game time, and the waits that count it, while unscaled
 * time and the frame count go on. The scale can be set through the runtime or the static Time
 * functions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace {

constexpr float kFrame = 0.1f;

struct Host : Engine::Component {
    std::vector<float> frames;  // DeltaTime seen by every OnFrame
    void OnFrame() override { frames.push_back(Engine::Time::DeltaTime()); }
};

Engine::Routine WaitThenMark(bool& done) {
    co_yield Engine::WaitSeconds{0.25f};
    done = true;
}

}  // namespace

TEST(TimeScale, ZeroHoldsGameTimeAndWaitsWhileFramesAndRealTimeGoOn) {
    Engine::Runtime runtime;
    Host& host = runtime.CreateObject("host").AddComponent<Host>();
    bool done = false;
    host.StartRoutine(WaitThenMark(done));
    runtime.Tick(kFrame);

    runtime.SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        runtime.Tick(kFrame);
    EXPECT_FALSE(done);
    // Only the first tick moved game time, to 0.1; the ten held ones added to unscaled time alone.
    // The wait is due at 0.25, so after the scale returns to 1 it ends on the second tick, at 0.3.
    EXPECT_NEAR(runtime.GameTime(), 0.1, 1e-6);
    EXPECT_NEAR(runtime.UnscaledGameTime(), 1.1, 1e-6);
    EXPECT_EQ(runtime.FrameCount(), 11u);
    EXPECT_EQ(host.frames.back(), 0.0f);
    EXPECT_FLOAT_EQ(runtime.UnscaledDeltaTime(), kFrame);

    Engine::Time::SetTimeScale(1.0f);
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(host.frames.back(), kFrame);
}

TEST(TimeScale, HalfRunsGameTimeAtHalfSpeed) {
    Engine::Runtime runtime;
    Engine::Time::SetTimeScale(0.5f);
    runtime.Tick(kFrame);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), kFrame);
}

TEST(TimeScale, NegativeOrNotFiniteScaleIsRefused) {
    Engine::Runtime runtime;
    // NaN needs its own case because comparisons such as scale < 0 are false for it. A refused
    // value leaves the scale at 1.
    for (float scale :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(std::to_string(scale));
        EXPECT_THROW(runtime.SetTimeScale(scale), std::invalid_argument);
    }
    EXPECT_EQ(runtime.TimeScale(), 1.0f);
}
