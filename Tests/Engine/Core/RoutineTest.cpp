/*
 * Checks coroutines that components start and the runtime resumes during Tick. StartRoutine runs
 * the body up to its first co_yield, and the yielded value decides which later frame resumes it.
 * The tests count resumes or journal entries to show exactly which frames ran a body, and use
 * RunningCount to show that ended routines leave the scheduler. The last two tests measure heap
 * use once the scheduler is warm.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Support/AllocationCounter.h"

using Engine::Routine;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 0.1f;

struct Host : Engine::Component {};

Routine Steps(Journal& journal) {
    journal.push_back("first");
    co_yield Engine::NextFrame{};
    journal.push_back("second");
    co_yield Engine::WaitSeconds{0.25f};
    journal.push_back("third");
}

Routine Inner(Journal& journal) {
    journal.push_back("inner start");
    co_yield Engine::NextFrame{};
    journal.push_back("inner end");
}

Routine Outer(Journal& journal) {
    journal.push_back("outer start");
    co_yield Inner(journal);
    journal.push_back("outer end");
}

// Does not end by itself, so the counter tells how many times it was resumed before something
// stopped it: one for the start and one for each frame after that.
Routine Forever(int& resumes) {
    for (;;) {
        ++resumes;
        co_yield Engine::NextFrame{};
    }
}

// With 0.1 s frames this resumes at the start, on the next frame, and on the second frame after
// that, as 0.15 s is more than one frame and less than two.
Routine Counted(int& resumes) {
    ++resumes;
    co_yield Engine::NextFrame{};
    ++resumes;
    co_yield Engine::WaitSeconds{0.15f};
    ++resumes;
}

Routine Failing(Journal& journal) {
    journal.push_back("before");
    co_yield Engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

}  // namespace

TEST(Routine, FirstStepRunsInsideStartAndWaitsCountGameTime) {
    Journal journal;
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Steps(journal));
    EXPECT_EQ(journal, (Journal{"first"}));

    runtime.Tick(kFrame);  // t = 0.1: the next frame
    EXPECT_EQ(journal, (Journal{"first", "second"}));
    runtime.Tick(kFrame);  // t = 0.2
    runtime.Tick(kFrame);  // t = 0.3
    EXPECT_EQ(journal.size(), 2u);
    runtime.Tick(kFrame);  // t = 0.4 >= 0.1 + 0.25
    EXPECT_EQ(journal, (Journal{"first", "second", "third"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST(Routine, WaitUntilResumesOnTheFirstFrameItsConditionHolds) {
    Journal journal;
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    bool open = false;
    // The lambda captures nothing and takes its state as parameters. A coroutine keeps its
    // parameters in its frame, but not the closure object, which is a temporary here and is gone
    // before the routine resumes.
    host.StartRoutine([](bool& gate, Journal& out) -> Routine {
        co_yield Engine::WaitUntil{[&gate] { return gate; }};
        out.push_back("through");
    }(open, journal));
    runtime.Tick(kFrame);
    EXPECT_TRUE(journal.empty());
    open = true;
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"through"}));
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Journal journal;
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Outer(journal));
    EXPECT_EQ(journal, (Journal{"outer start", "inner start"}));
    // One tick finishes both: the outer routine goes on in the same frame in which the inner one
    // ends, without waiting for another.
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routine, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    Engine::Runtime runtime;
    auto& deactivated = runtime.CreateObject("deactivated");
    auto& destroyed = runtime.CreateObject("destroyed");
    int deactivatedResumes = 0, destroyedResumes = 0;
    deactivated.AddComponent<Host>().StartRoutine(Forever(deactivatedResumes));
    destroyed.AddComponent<Host>().StartRoutine(Forever(destroyedResumes));
    runtime.Tick(kFrame);

    deactivated.SetActive(false);
    Engine::Destroy(destroyed);
    runtime.Tick(kFrame);
    // Activating the object again does not revive the routine. Its count stays at 2, one from the
    // start and one from the first tick.
    deactivated.SetActive(true);
    runtime.Tick(kFrame);
    EXPECT_EQ(deactivatedResumes, 2);
    EXPECT_EQ(destroyedResumes, 3);  // its last frame still ran; destruction came at the end of it
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST(Routine, StartingOnAnInactiveObjectFails) {
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host", nullptr, false).AddComponent<Host>();
    int resumes = 0;
    EXPECT_THROW(host.StartRoutine(Forever(resumes)), std::logic_error);
    // Calling the coroutine function only creates it; the body waits for the first resume, so a
    // refused start leaves the counter at 0.
    EXPECT_EQ(resumes, 0);
}

TEST(Routine, StopRoutineAndStopAllRoutinesEndOnlyTheirOwn) {
    Engine::Runtime runtime;
    auto& object = runtime.CreateObject("host");
    auto& first = object.AddComponent<Host>();
    auto& second = object.AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    const auto handle = first.StartRoutine(Forever(a));
    first.StartRoutine(Forever(b));
    second.StartRoutine(Forever(c));
    first.StopRoutine(handle);
    runtime.Tick(kFrame);
    first.StopAllRoutines();
    runtime.Tick(kFrame);
    // The first was stopped before any tick, so only its start counts. The second got the start
    // and one tick. The third belongs to the other component, which StopAllRoutines leaves alone,
    // and got the start and both ticks.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
}

TEST(Routine, AnExceptionInsideARoutineIsLoggedAndEndsIt) {
    Journal journal;
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Failing(journal));
    // Capturing begins after the start because the routine throws on its second step, inside Tick.
    // The exception ends up in the log and does not leave Tick.
    Engine::Log::Capture log;
    runtime.Tick(kFrame);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception), (std::vector<std::string>{"routine failed"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

// Without a scheduler nothing waits: MoveNext runs to the next co_yield at once and Current holds
// the yielded instruction. Asking again after the end returns false and runs nothing.
TEST(Routine, CanBeDrivenByHand) {
    Journal journal;
    Routine routine = Steps(journal);
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_TRUE(std::holds_alternative<Engine::NextFrame>(routine.Current()));
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_FLOAT_EQ(std::get<Engine::WaitSeconds>(routine.Current()).seconds, 0.25f);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(journal, (Journal{"first", "second", "third"}));
}

TEST(Routine, WaitingRoutinesAllocateNothingPerFrame) {
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < 50; ++i)
        host.StartRoutine(Forever(resumes));
    host.StartRoutine([]() -> Routine {
        for (;;)
            co_yield Engine::WaitSeconds{1.0f};
    }());
    // One frame before counting keeps first-time allocations out. The 30 counted frames cover 3 s,
    // so the one-second waiter also resumes and waits anew within them.
    runtime.Tick(kFrame);
    Testing::AllocationCounter counter;
    for (int i = 0; i < 30; ++i)
        runtime.Tick(kFrame);
    EXPECT_EQ(counter.Count(), 0u);
}

// A routine started on every event, like the loot routine on every claim, reuses the frame and the
// scheduler entry of one that ended or was stopped: once warm, starting one and running it out allocates
// nothing.
TEST(Routine, StartingAgainOnceOthersEndedAllocatesNothing) {
    struct Case {
        const char* name;
        bool stop;  // by its starter after the first frame, rather than running to its end
    };
    for (const Case& c : {Case{"runs to its end", false}, Case{"stopped by its starter", true}}) {
        SCOPED_TRACE(c.name);
        Engine::Runtime runtime;
        auto& host = runtime.CreateObject("host").AddComponent<Host>();
        int resumes = 0;
        // Five frames per round are enough for the routine to end on its third. In the stopped
        // case it is cut off during its 0.15 s wait.
        const auto startAndRun = [&] {
            const Engine::RoutineHandle handle = host.StartRoutine(Counted(resumes));
            runtime.Tick(kFrame);
            if (c.stop)
                host.StopRoutine(handle);
            for (int i = 0; i < 4; ++i)
                runtime.Tick(kFrame);
        };
        // The warm-up round makes the frame and the entry that the counted rounds reuse.
        startAndRun();
        const Testing::AllocationCounter counter;
        for (int i = 0; i < 20; ++i)
            startAndRun();
        EXPECT_EQ(counter.Count(), 0u);
        EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    }
}
