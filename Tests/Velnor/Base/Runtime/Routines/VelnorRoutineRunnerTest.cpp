/*
 * Runs are started through a runner and checked by the strings their inner routines and callbacks
 * append to one record, so the order of steps is compared exactly. Time passes only when a test
 * calls Tick, while the part before a routine's first wait runs inside StartRoutine itself. The
 * two routine aliases differ only in their template number, which is enough to make them separate
 * component types.
 */
#include "Velnor/Base/Routines/VelnorRoutineRunner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Runtime/Routines/RoutineScripts.h"

namespace {

using RoutineScripts::Frames;
using RoutineScripts::Record;
using RoutineScripts::Script;
using RoutineA = RoutineScripts::ScriptedRoutine<0>;
using RoutineB = RoutineScripts::ScriptedRoutine<1>;
using Velnor::Base::Runtime::Routines::VelnorRoutine;
using Velnor::Base::Runtime::Routines::VelnorRoutineRunner;

class VelnorRoutineRunnerTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("Runner");
    VelnorRoutineRunner& runner = object.AddComponent<VelnorRoutineRunner>();
    Record record;
};

TEST_F(VelnorRoutineRunnerTest, KeepsOneComponentPerRoutineTypeOnItsObject) {
    const Engine::Ref<VelnorRoutine<Script>> a =
        VelnorRoutineRunner::Instance()->StartRoutine<RoutineA, Script>(
            [this] { return Frames(0, "a1", &record); });
    const Engine::Ref<VelnorRoutine<Script>> again =
        runner.StartRoutine<RoutineA, Script>([this] { return Frames(0, "a2", &record); });
    // A null script gives an empty inner routine, so this run records nothing, yet its component
    // is still created.
    const Engine::Ref<VelnorRoutine<Script>> b = runner.StartRoutine<RoutineB, Script>(nullptr);

    EXPECT_EQ(a, again);
    EXPECT_NE(a, b);
    EXPECT_EQ(object.GetComponents<RoutineA>().size(), 1u);
    EXPECT_EQ(object.GetComponents<RoutineB>().size(), 1u);
    EXPECT_EQ(&a->sceneObject(), &object);
    EXPECT_EQ(record, (Record{"a1:end", "a2:end"}));
    EXPECT_FALSE(a->Running());
}

TEST_F(VelnorRoutineRunnerTest, OverlappingRunsShareRunningAndTheLatestCallback) {
    // Both scripts advance side by side, but the run that ends first clears Running and calls the
    // callback stored last. On the second tick that is "first:end", then "second callback".
    const auto first = runner.StartRoutine<RoutineA, Script>([this] { return Frames(2, "first", &record); },
                                                             [this] { record.push_back("first callback"); });
    const auto second = runner.StartRoutine<RoutineA, Script>(
        [this] { return Frames(5, "second", &record); }, [this] { record.push_back("second callback"); });
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->Running());

    runtime.Tick(1 / 60.f);
    EXPECT_TRUE(first->Running());
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(first->Running());

    // Enough ticks for the second script to reach "second:end" if it were still being stepped; the
    // record shows that it stopped after "second:1".
    for (int i = 0; i < 5; ++i)
        runtime.Tick(1 / 60.f);
    EXPECT_EQ(record, (Record{"first:0", "second:0", "first:1", "second:1", "first:end", "second callback"}));
    EXPECT_FALSE(first->Running());
}

}  // namespace
