/*
 * One routine component is executed with different scripts, and the tests check when Running
 * changes and when the callback comes relative to the inner routine's steps. Execute runs the
 * script up to its first wait at once; the later steps need a Tick. Callback adds "running" or
 * "done" to its name, so a record line also shows whether Running was cleared before the call. The
 * cases cover completion, waiting, execution from within a callback, and runs that stop before
 * their end.
 */
#include "Velnor/Base/Routines/VelnorRoutine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Runtime/Routines/RoutineScripts.h"

namespace {

using RoutineScripts::Frames;
using RoutineScripts::Record;
using RoutineScripts::Script;
using Routine = RoutineScripts::ScriptedRoutine<0>;

class VelnorRoutineTest : public ::testing::Test {
protected:
    // A callback that records its name and whether the routine was still running when it was called.
    Engine::Delegate<void()> Callback(std::string name) {
        // Running is read when the callback is called, not when it is made; the name is captured
        // by copy because the parameter is gone by then.
        return [this, name] { record.push_back(name + (routine.Running() ? " running" : " done")); };
    }

    // Must stay ahead of the two references below, which are initialised from it in declaration
    // order.
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("Routines");
    Routine& routine = object.AddComponent<Routine>();
    Record record;
};

TEST_F(VelnorRoutineTest, RunWithoutAWaitCompletesBeforeExecuteReturns) {
    struct Case {
        const char* name;
        Script script;
        Record expected;
    };
    // Neither case reaches a co_yield: the first has no script, and Frames(0) skips its loop and
    // records only its end line.
    const Case cases[] = {
        {"no inner routine", nullptr, {"callback done"}},
        {"inner routine that never waits",
         [this] { return Frames(0, "inner", &record); },
         {"inner:end", "callback done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        routine.Execute(c.script, Callback("callback"));
        EXPECT_FALSE(routine.Running());
        EXPECT_EQ(record, c.expected);
    }
}

TEST_F(VelnorRoutineTest, RunThatWaitsOnceCompletesWhenResumed) {
    EXPECT_FALSE(routine.Running());
    // Frames(1) records "inner:0" and waits inside this call; the next tick resumes it, so the end
    // line and the callback fall in the same frame.
    routine.Execute([this] { return Frames(1, "inner", &record); }, Callback("callback"));
    EXPECT_TRUE(routine.Running());
    EXPECT_EQ(record, Record{"inner:0"});

    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(routine.Running());
    EXPECT_EQ(record, (Record{"inner:0", "inner:end", "callback done"}));

    // A further tick must add nothing, which shows that the callback is called once for the run.
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(record.size(), 3u);
}

TEST_F(VelnorRoutineTest, InnerWaitInstructionsReachTheSchedulerUnchanged) {
    bool open = false;
    routine.Execute(
        [&open]() -> Engine::Routine {
            // The pointer is a parameter, not a capture: a coroutine frame copies its parameters,
            // while captures stay in the lambda object, a temporary that is gone once this return
            // statement ends.
            return [](const bool* gate) -> Engine::Routine {
                co_yield Engine::WaitUntil{[gate] { return *gate; }};
            }(&open);
        },
        Callback("callback"));
    // A wait turned into a plain one-frame wait would end on the first of these ticks; the closed
    // gate must hold the run through all five.
    for (int i = 0; i < 5; ++i)
        runtime.Tick(1 / 60.f);
    EXPECT_TRUE(routine.Running());

    open = true;
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(routine.Running());

    record.clear();
    routine.Execute(
        [this]() -> Engine::Routine {
            // Here the yielded value is itself a routine. "nested:0" comes during Execute,
            // "nested:1" on the first tick, and the second tick brings the end line and the
            // callback, so leaving the nested routine costs no extra frame.
            return [](Record* log) -> Engine::Routine { co_yield Frames(2, "nested", log); }(&record);
        },
        Callback("callback"));
    runtime.Tick(1 / 60.f);
    EXPECT_TRUE(routine.Running());
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(record, (Record{"nested:0", "nested:1", "nested:end", "callback done"}));
}

TEST_F(VelnorRoutineTest, CallbackThatExecutesAgainIsFollowedByTheNewCallbackAtOnce) {
    routine.Execute([this] { return Frames(1, "first", &record); },
                    [this] {
                        record.push_back("first callback");
                        // Execute starts the new script at once, so "second:0" is recorded before
                        // this callback continues. The finishing run then clears Running and calls
                        // the callback stored here, in the same tick and without waiting for
                        // "second:end".
                        routine.Execute([this] { return Frames(1, "second", &record); },
                                        Callback("second callback"));
                        // Still running although Execute replaced the callback field.
                        record.push_back(routine.Running() ? "first callback sees running" : "?");
                    });

    runtime.Tick(1 / 60.f);
    const Record expected{"first:0",
                          "first:end",
                          "first callback",
                          "second:0",
                          "first callback sees running",
                          "second callback done"};
    EXPECT_EQ(record, expected);
    EXPECT_FALSE(routine.Running());

    runtime.Tick(1 / 60.f);
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(record, expected) << "the second run stops without finishing its inner routine";
}

TEST_F(VelnorRoutineTest, RunThatStopsEarlyStaysRunningWithoutCallback) {
    struct Case {
        const char* name;
        Script script;
        bool deactivate;
        std::size_t exceptions;
    };
    // The failures cover both places: after a wait, inside the inner routine, and before there is
    // one, in ExecuteCo. Deactivation stops the run without an exception, hence its count of 0.
    const Case cases[] = {
        {"inner routine fails", [] { return RoutineScripts::FailAfterOneFrame(); }, false, 1},
        {"ExecuteCo fails", []() -> Engine::Routine { throw std::runtime_error("no routine"); }, false, 1},
        {"scene object deactivated", [this] { return Frames(1, "inner", &record); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The routine and its object are shared by the cases, so the object is made active again
        // here; Execute also has to accept a new run while Running is still true from the case
        // before.
        object.SetActive(true);
        record.clear();
        // A new capture for each case, so that exceptions logged by an earlier one are not counted
        // again.
        Engine::Log::Capture log;

        routine.Execute(c.script, Callback("callback"));
        if (c.deactivate)
            object.SetActive(false);
        runtime.Tick(1 / 60.f);
        runtime.Tick(1 / 60.f);

        EXPECT_TRUE(routine.Running());
        EXPECT_EQ(std::count(record.begin(), record.end(), "callback done"), 0);
        EXPECT_EQ(log.Messages(Engine::LogLevel::Exception).size(), c.exceptions);
    }
}

}  // namespace
