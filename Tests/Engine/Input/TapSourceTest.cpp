/*
 * Checks which finger movements TapSource reports as taps. Scripted events pass through Input into
 * the fingers, and a live source calls its OnFingerTap listeners in the frame a finger is lifted,
 * provided it was down briefly and stayed near its start. TapLog stores the finger, position and
 * frame of a report, so the tests compare whole lists, order included. Further tests cover
 * thresholds per component, disabling, destruction during a tap and allocation in quiet frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/TapSource.h"
#include "Support/AllocationCounter.h"

using Engine::Finger;
using Engine::Input;
using Engine::Runtime;
using Engine::ScriptedInput;
using Engine::TapSource;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Tap {
    int finger;
    glm::vec2 position;
    std::uint64_t frame;
    bool operator==(const Tap&) const = default;
};

// Keeps every tap a tap source reports.
struct TapLog {
    std::vector<Tap> taps;
    // The listener captures this, so the log must stay in place and alive for as long as the
    // source may report. The frame stored is the one in which the tap is reported, which is that
    // of the release.
    void Listen(TapSource& source) {
        source.OnFingerTap().AddListener([this](Finger& finger) {
            taps.push_back({finger.Index(), finger.ScreenPosition(), Engine::Time::FrameCount()});
        });
    }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Tap.
void PrintTo(const Tap& tap, std::ostream* out) {
    *out << "{finger " << tap.finger << " at (" << tap.position.x << ", " << tap.position.y << ") in frame "
         << tap.frame << "}";
}

}  // namespace

TEST(TapSource, ReportsQuickShortTapsOnly) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&)> script;
        std::vector<Tap> expected;
    };
    const std::vector<Case> cases = {
        {"quick tap",
         [](ScriptedInput& s) {
             // Pressed in frame 1 and held for 6 frames, so the report is expected in frame 7.
             s.Tap(1, {100, 100}, 6);
         },  // 0.1 s
         {{0, {100, 100}, 7}}},
        {"press and release in one frame",
         [](ScriptedInput& s) {
             s.Tap(1, {50, 60}, 0);
         },
         {{0, {50, 60}, 1}}},
        {"too slow",
         [](ScriptedInput& s) {
             s.Tap(1, {100, 100}, 24);
         },
         {}},  // 0.4 s
        {"moved too far",
         [](ScriptedInput& s) {
             // Quick enough at 3 frames, but the release is 30 px from the press.
             s.Press(1, {100, 100});
             s.Release(4, {130, 100});
         },
         {}},
        {"strayed and came back",
         [](ScriptedInput& s) {
             s.Press(1, {100, 100});
             // The finger ends exactly where it began, but being 40 px away in between rules the
             // tap out; comparing only start and end would miss that.
             s.Move(2, {100, 140});
             s.Release(4, {100, 100});
         },
         {}},
        {"small wobble",
         [](ScriptedInput& s) {
             s.Press(1, {100, 100});
             // About 14 px from the start, which is still allowed. The reported position is that
             // of the release, (105, 100), not of the press.
             s.Move(2, {110, 110});
             s.Release(4, {105, 100});
         },
         {{0, {105, 100}, 4}}},
        {"two fingers at once",
         [](ScriptedInput& s) {
             s.Press(1, {100, 100}, 0);
             s.Press(2, {500, 900}, 1);
             // Finger 1 went down last but is lifted first, so it is reported first: reports
             // follow the releases.
             s.Release(4, {500, 900}, 1);
             s.Release(5, {100, 100}, 0);
         },
         {{1, {500, 900}, 4}, {0, {100, 100}, 5}}},
        {"a quick finger beside a slow one",
         [](ScriptedInput& s) {
             s.Press(1, {100, 100}, 0);
             // Finger 3 is down from frame 10 to 12 and counts by itself, while finger 0 is held
             // for 39 frames, or 0.65 s, and is too slow.
             s.Tap(10, {300, 300}, 2, 3);
             s.Release(40, {100, 100}, 0);
         },
         {{3, {300, 300}, 12}}},
        {"finger held to the end",
         [](ScriptedInput& s) {
             s.Press(1, {100, 100});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime per case restarts the frame count, which the expected frame numbers
        // depend on.
        Runtime runtime;
        ScriptedInput script;
        Input::AddSource(script);
        c.script(script);
        TapLog log;
        log.Listen(runtime.CreateObject("taps").AddComponent<TapSource>());
        // Goes past frame 40, the latest release in the table.
        for (int i = 0; i < 45; ++i)
            runtime.Tick(kFrame);
        EXPECT_EQ(log.taps, c.expected);
    }
}

TEST(TapSource, ThresholdsAreTheComponentsOwn) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.Press(1, {100, 100});
    script.Release(31, {130, 100});  // 0.5 s, 30 px

    TapLog strict;
    strict.Listen(runtime.CreateObject("strict").AddComponent<TapSource>());
    // Created inactive so that both thresholds are set before the source goes live.
    auto& lenientObject = runtime.CreateObject("lenient", nullptr, false);
    auto& lenient = lenientObject.AddComponent<TapSource>();
    lenient.SetMaxTapDuration(1.0f);
    lenient.SetMaxTapDistance(50.0f);
    lenientObject.SetActive(true);
    TapLog relaxed;
    relaxed.Listen(lenient);

    for (int i = 0; i < 40; ++i)
        runtime.Tick(kFrame);
    EXPECT_TRUE(strict.taps.empty());
    EXPECT_EQ(relaxed.taps, (std::vector<Tap>{{0, {130, 100}, 31}}));
}

TEST(TapSource, OnlyLiveSourcesReportAndEachReportsATapOnce) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.Tap(2, {10, 10});
    script.Tap(5, {20, 20});
    script.Tap(8, {30, 30});

    auto& object = runtime.CreateObject("taps");
    auto& source = object.AddComponent<TapSource>();
    TapLog log;
    log.Listen(source);
    TapLog other;
    other.Listen(runtime.CreateObject("other").AddComponent<TapSource>());

    for (int i = 0; i < 4; ++i)
        runtime.Tick(kFrame);
    // Off for frames 5 to 7, which contain the whole second tap. Its release in frame 6 is missed
    // for good: switching the source on again does not report it late, while the other source
    // hears all three.
    source.SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        runtime.Tick(kFrame);
    source.SetEnabled(true);
    for (int i = 0; i < 3; ++i)
        runtime.Tick(kFrame);

    EXPECT_EQ(log.taps, (std::vector<Tap>{{0, {10, 10}, 3}, {0, {30, 30}, 9}}));
    EXPECT_EQ(other.taps.size(), 3u);
}

TEST(TapSource, AListenerMayDestroyTheSourceDuringATap) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.Tap(1, {10, 10}, 0);
    script.Tap(3, {10, 10}, 0);

    auto& doomed = runtime.CreateObject("doomed");
    int doomedTaps = 0;
    // The count goes up first because destroying the object also destroys the source that holds
    // this listener; nothing may use the lambda after that call.
    doomed.AddComponent<TapSource>().OnFingerTap().AddListener([&](Finger&) {
        ++doomedTaps;
        Engine::DestroyImmediate(doomed);
    });
    TapLog survivor;
    survivor.Listen(runtime.CreateObject("survivor").AddComponent<TapSource>());

    for (int i = 0; i < 4; ++i)
        runtime.Tick(kFrame);
    EXPECT_EQ(doomedTaps, 1);
    // The survivor gets the first tap too, although another source disappeared while that tap was
    // being reported.
    EXPECT_EQ(survivor.taps.size(), 2u);
}

TEST(TapSource, FramesWithoutInputEventsAllocateNothing) {
    Runtime runtime;
    ScriptedInput script;
    Input::AddSource(script);
    script.Tap(1, {10, 10});
    script.SetKey(1, 'x', true);
    script.Press(3, {50, 50}, 1);  // stays down, ageing every frame
    TapLog log;
    log.Listen(runtime.CreateObject("taps").AddComponent<TapSource>());
    // Warm-up: the five frames play every scheduled event, including one complete tap, so the
    // counted frames bring no new ones.
    for (int i = 0; i < 5; ++i)
        runtime.Tick(kFrame);

    Testing::AllocationCounter counter;
    // Results are gathered in a bool and asserted once after the loop, which keeps test macros out
    // of the counted frames. The finger still down is pointer 1, so the primary button must read
    // as not held.
    bool held = true;
    for (int i = 0; i < 60; ++i) {
        runtime.Tick(kFrame);
        held = held && Input::KeyHeld('x') && Input::Fingers().size() == 1 && !Input::PrimaryButtonHeld();
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(held);
    EXPECT_EQ(log.taps.size(), 1u);
}
