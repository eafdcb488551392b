#include "Engine/Input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Support/AllocationCounter.h"

namespace {

using Engine::InputEvent;
using Engine::InputEventKind;

}  // namespace

TEST(ScriptedInput, EventsComeInTheirFrameInSchedulingOrderAndOnce) {
    Engine::ScriptedInput script;
    script.Tap(2, {5, 6});
    script.Move(2, {7, 8});
    script.SetKey(1, 4, true);
    std::vector<InputEvent> events;
    script.Poll(1, events);
    EXPECT_EQ(events, (std::vector<InputEvent>{{InputEventKind::KeyDown, 4, {}}}));
    events.clear();
    script.Poll(2, events);
    EXPECT_EQ(events, (std::vector<InputEvent>{{InputEventKind::PointerDown, 0, {5, 6}},
                                               {InputEventKind::PointerMove, 0, {7, 8}}}));
    events.clear();
    script.Poll(2, events);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(script.Done());
    script.Poll(3, events);
    EXPECT_EQ(events, (std::vector<InputEvent>{{InputEventKind::PointerUp, 0, {5, 6}}}));
    EXPECT_TRUE(script.Done());
}

// The bot schedules a tap for the coming frame for as long as the game runs: once warm, tapping allocates
// nothing, so the source does not grow with the length of the run.
TEST(ScriptedInput, TappingForeverAllocatesNothingOnceWarm) {
    Engine::ScriptedInput script;
    std::vector<InputEvent> events;
    std::uint64_t frame = 0;
    const auto tapAndPlay = [&](int taps) {
        for (int tap = 0; tap < taps; ++tap) {
            script.Tap(frame + 1, {1, 2});
            for (int poll = 0; poll < 2; ++poll) {
                events.clear();
                script.Poll(++frame, events);
            }
        }
    };
    tapAndPlay(4);
    Testing::AllocationCounter counter;
    tapAndPlay(10000);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(script.Done());
}
