/*
 * Measures what running routines add to a frame in two opposite cases: all of them resuming on
 * each tick, or all of them held in a long wait.
 */
#include <benchmark/benchmark.h>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace {

struct Host : Engine::Component {};

Engine::Routine EveryFrame(int& resumes) {
    for (;;) {
        ++resumes;
        co_yield Engine::NextFrame{};
    }
}

// One wait lasts a million seconds, about 60 million ticks of 1/60 s, so the timed ticks find it
// still pending.
Engine::Routine LongWait() {
    for (;;)
        co_yield Engine::WaitSeconds{1.0e6f};
}

// Cost of one frame per running routine: each resumes every frame, or each only checks its wait.
template <bool Resumes>
void RoutineFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    auto& host = runtime.CreateObject("host").AddComponent<Host>();
    int resumes = 0;
    const auto count = state.range(0);
    for (int i = 0; i < count; ++i)
        host.StartRoutine(Resumes ? EveryFrame(resumes) : LongWait());
    // Runs untimed, so the first tick after the routines start is not measured.
    runtime.Tick(1.0f / 60.0f);
    for (auto _ : state)
        runtime.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(RoutineFrame<true>)->Name("RoutineResumedEveryFrame")->Arg(100)->Arg(1000);
BENCHMARK(RoutineFrame<false>)->Name("RoutineWaitingSeconds")->Arg(100)->Arg(1000);
