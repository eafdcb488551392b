/*
 * Plays scripted pointer and key events through Input and checks the state game code reads after a
 * frame. A test builds a Runtime, attaches a ScriptedInput with AddSource, schedules events by
 * frame number, then ticks. The first Tick is frame 1, and the static Input getters describe the
 * latest frame. Pointer 0 also drives the primary button and the pointer position, while other ids
 * show up only as fingers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Input/ScriptedInput.h"

using Engine::Input;
using Engine::Runtime;
using Engine::ScriptedInput;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(Input, ScriptedPointerEventsArriveInTheirFrames) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.Move(1, {10, 20});
    script.Press(2, {30, 40});
    script.Move(3, {35, 45});
    script.Release(4, {50, 60});

    struct Expected {
        glm::vec2 position;
        bool held, pressed, released;
        std::size_t fingers;
    };
    // Pressed and released are true for one frame each, and held covers frames 2 and 3. The
    // release position (50, 60) remains after the finger has left the list.
    const std::vector<Expected> frames = {
        {{10, 20}, false, false, false, 0},  // frame 1: the mouse hovers
        {{30, 40}, true, true, false, 1},   {{35, 45}, true, false, false, 1},
        {{50, 60}, false, false, true, 1},  // lifted this frame: still listed
        {{50, 60}, false, false, false, 0},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        runtime.Tick(kFrame);
        const Expected& e = frames[i];
        EXPECT_EQ(Input::PointerPosition(), e.position);
        EXPECT_EQ(Input::PrimaryButtonHeld(), e.held);
        EXPECT_EQ(Input::PrimaryButtonPressed(), e.pressed);
        EXPECT_EQ(Input::PrimaryButtonReleased(), e.released);
        EXPECT_EQ(Input::Fingers().size(), e.fingers);
    }
    EXPECT_TRUE(script.Done());
}

TEST(Input, PressAndReleaseWithinOneFrameBothCount) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    // A hold of 0 frames puts press and release both into frame 1, so held is already false once
    // the frame is read.
    script.Tap(1, {5, 6}, 0);
    runtime.Tick(kFrame);
    EXPECT_TRUE(Input::PrimaryButtonPressed());
    EXPECT_TRUE(Input::PrimaryButtonReleased());
    EXPECT_FALSE(Input::PrimaryButtonHeld());
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_TRUE(Input::Fingers()[0].PressedThisFrame());
    EXPECT_TRUE(Input::Fingers()[0].ReleasedThisFrame());
}

TEST(Input, KeysStayHeldFromTheirDownFrameToTheirUpFrame) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.SetKey(2, Engine::KeyCode::Space, true);
    script.SetKey(2, 'a', true);
    script.SetKey(4, Engine::KeyCode::Space, false);

    struct Expected {
        bool space, a;
    };
    // Held includes the down frame and excludes the up frame: Space goes down in 2 and up in 4, so
    // it reads true in 2 and 3. The 'a' key gets no up event and stays held.
    const std::vector<Expected> frames = {{false, false}, {true, true}, {true, true}, {false, true}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        runtime.Tick(kFrame);
        EXPECT_EQ(Input::KeyHeld(32), frames[i].space);
        EXPECT_EQ(Input::KeyHeld('a'), frames[i].a);
        EXPECT_FALSE(Input::KeyHeld('b'));
    }
    EXPECT_THROW(Input::KeyHeld(-1), std::out_of_range);
    EXPECT_THROW(Input::KeyHeld(Input::KeyCount), std::out_of_range);
    // A key out of range is refused when it is scheduled, not when its frame is played.
    EXPECT_THROW(script.SetKey(5, Input::KeyCount, true), std::out_of_range);
}

TEST(Input, AnEventScheduledForAPastFrameComesInTheNextFrame) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    // Frames 1 and 2 are over, so the press stays pending and is delivered in frame 3 instead of
    // being lost.
    script.Press(1, {7, 8});
    EXPECT_FALSE(script.Done());
    runtime.Tick(kFrame);
    EXPECT_TRUE(Input::PrimaryButtonPressed());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(7, 8));
}

TEST(Input, EachPointerIdIsItsOwnFinger) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.Press(1, {100, 100}, 0);
    script.Press(2, {200, 200}, 1);
    script.Move(3, {210, 220}, 1);
    script.Release(4, {100, 100}, 0);

    for (int i = 0; i < 3; ++i)
        runtime.Tick(kFrame);
    const auto& fingers = Input::Fingers();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].Index(), 0);
    EXPECT_EQ(fingers[1].Index(), 1);
    EXPECT_EQ(fingers[1].ScreenPosition(), glm::vec2(210, 220));
    EXPECT_EQ(fingers[1].StartScreenPosition(), glm::vec2(200, 200));
    // Age is 0 in the press frame: after frame 3, the finger pressed in frame 1 is two frames old
    // and the one pressed in frame 2 is one.
    EXPECT_FLOAT_EQ(fingers[0].Age(), 2 * kFrame);
    EXPECT_FLOAT_EQ(fingers[1].Age(), kFrame);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 100)) << "only pointer 0 moves the pointer position";

    runtime.Tick(kFrame);
    EXPECT_TRUE(Input::PrimaryButtonReleased());
    EXPECT_TRUE(Input::Fingers()[1].Held());
    runtime.Tick(kFrame);
    // Finger 0 was still listed in its release frame 4 and is dropped in frame 5, which moves
    // finger 1 from slot 1 to slot 0. A slot is therefore no lasting name for a finger; Index()
    // is.
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_EQ(Input::Fingers()[0].Index(), 1);
    EXPECT_FALSE(Input::PrimaryButtonHeld());
}

TEST(Input, ASourceDetachesItselfWhenDestroyed) {
    Runtime runtime;
    {
        ScriptedInput script;
        Input::AddSource(script);
        // This press is still pending when the script goes out of scope, so the tick below would
        // deliver it if the source stayed attached.
        script.Press(1, {1, 1});
    }
    runtime.Tick(kFrame);
    EXPECT_FALSE(Input::PrimaryButtonHeld());
}
