#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

// Outside an anonymous namespace, so that the baseline's calls stay virtual.
class BenchSpinner : public Engine::Component {
public:
    int frames = 0;
    void OnFrame() override { benchmark::DoNotOptimize(++frames); }
};

namespace {

void FillScene(Engine::Runtime& runtime, int count, std::vector<BenchSpinner*>& spinners) {
    for (int i = 0; i < count; ++i)
        spinners.push_back(&runtime.CreateObject("spinner").AddComponent<BenchSpinner>());
    runtime.Tick(1.0f / 60.0f);
}

// A whole frame of the Runtime: every OnFrame plus the frame's fixed work.
void RuntimeFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<BenchSpinner*> spinners;
    FillScene(runtime, static_cast<int>(state.range(0)), spinners);
    for (auto _ : state)
        runtime.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline: a plain loop of virtual calls over the same components.
void PlainVirtualLoop(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<BenchSpinner*> spinners;
    FillScene(runtime, static_cast<int>(state.range(0)), spinners);
    for (auto _ : state) {
        for (BenchSpinner* spinner : spinners)
            spinner->OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(RuntimeFrame)->Arg(1000);
BENCHMARK(PlainVirtualLoop)->Arg(1000);
