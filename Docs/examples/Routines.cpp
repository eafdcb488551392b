// The examples of Docs/Routines.md: engine routines and the library's routine components.
#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Routines/VelnorRoutine.h"
#include "Velnor/Base/Routines/VelnorRoutineRunner.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

// [routines-coroutine]
// Blinks three times, half a second of game time apart, then waits for the all-clear.
class Beacon : public Engine::Component {
public:
    int blinks = 0;
    bool allClear = false;
    bool finished = false;

    Engine::Routine Blink() {
        for (int i = 0; i < 3; ++i) {
            ++blinks;
            co_yield Engine::WaitSeconds{0.5f};
        }
        co_yield Engine::WaitUntil{[this] { return allClear; }};
        co_yield Engine::NextFrame{};
        finished = true;
    }
};
// [routines-coroutine]

// [routines-velnor]
// A routine component: Execute runs ExecuteCo wrapped, with Running() and a completion callback.
class Countdown : public Velnor::Base::Runtime::Routines::VelnorRoutine<int> {
protected:
    Engine::Routine ExecuteCo(int seconds) override {
        for (int left = seconds; left > 0; --left)
            co_yield Engine::WaitSeconds{1.0f};
    }
};
// [routines-velnor]

}  // namespace

TEST(GuideRoutines, ARoutineRunsItsFirstStepAtOnceAndWaitsInGameTime) {
    // [routines-start]
    Engine::Runtime runtime;
    Beacon& beacon = runtime.CreateObject("beacon").AddComponent<Beacon>();
    beacon.StartRoutine(beacon.Blink());
    EXPECT_EQ(beacon.blinks, 1);  // the first step ran before StartRoutine returned

    runtime.Tick(0.3f);
    EXPECT_EQ(beacon.blinks, 1);
    runtime.Tick(0.3f);  // 0.6 s: the first wait is over
    EXPECT_EQ(beacon.blinks, 2);
    runtime.Tick(0.6f);
    runtime.Tick(0.6f);
    EXPECT_EQ(beacon.blinks, 3);
    EXPECT_FALSE(beacon.finished);

    beacon.allClear = true;
    runtime.Tick(0.1f);  // the condition holds: on to the next frame
    runtime.Tick(0.1f);
    EXPECT_TRUE(beacon.finished);
    // [routines-start]
}

TEST(GuideRoutines, ARoutineStopsWhenItsObjectIsDeactivated) {
    // [routines-stop]
    Engine::Runtime runtime;
    Beacon& beacon = runtime.CreateObject("beacon").AddComponent<Beacon>();
    beacon.StartRoutine(beacon.Blink());
    beacon.sceneObject().SetActive(false);  // ends every routine on the object
    beacon.sceneObject().SetActive(true);
    runtime.Tick(1.0f);
    EXPECT_EQ(beacon.blinks, 1);
    // [routines-stop]
}

TEST(GuideRoutines, TheRunnerStartsARoutineComponentByTypeAndCallsBackWhenItEnds) {
    // [routines-runner]
    Velnor::Base::RegisterLayer();
    Engine::Runtime runtime;
    using Velnor::Base::Runtime::Routines::VelnorRoutineRunner;
    runtime.CreateObject("routines").AddComponent<VelnorRoutineRunner>();

    bool done = false;
    Engine::Ref<Velnor::Base::Runtime::Routines::VelnorRoutine<int>> countdown =
        VelnorRoutineRunner::Instance()->StartRoutine<Countdown, int>(2, [&] { done = true; });
    EXPECT_TRUE(countdown->Running());
    runtime.Tick(1.1f);
    runtime.Tick(1.1f);
    EXPECT_FALSE(countdown->Running());
    EXPECT_TRUE(done);  // Running() was already false when the callback ran
    // [routines-runner]
}
