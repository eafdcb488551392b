#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

// Three concrete classes, outside an anonymous namespace and mixed behind base pointers, so that the
// baseline's calls stay virtual calls through the vtable (an indirect call in its loop's disassembly).
class BenchSpinner : public Engine::Component {
public:
    int frames = 0;
    void OnFrame() override { benchmark::DoNotOptimize(++frames); }
};
class BenchCounter : public Engine::Component {
public:
    long ticks = 0;
    void OnFrame() override { benchmark::DoNotOptimize(ticks += 2); }
};
class BenchFlipper : public Engine::Component {
public:
    bool up = false;
    void OnFrame() override { benchmark::DoNotOptimize(up = !up); }
};

// For the look-ups: a class derived from a concrete one, and a class no component is.
class BenchShaker : public BenchFlipper {};
class BenchAbsent : public Engine::Component {};

// The hook as the baseline calls it: the same components, reached through a base with a public hook. It
// is the first base, so that both loops read the same cache lines of each component (the vtable pointers
// at its start, then the field its OnFrame changes).
class BenchFrameHook {
public:
    virtual ~BenchFrameHook() = default;
    virtual void Frame() = 0;
};
template <class T>
class BenchHooked final : public BenchFrameHook, public T {
public:
    void Frame() override { T::OnFrame(); }
};

namespace {

void FillScene(Engine::Runtime& runtime, int count, std::vector<BenchFrameHook*>& hooks) {
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& object = runtime.CreateObject("spinner");
        switch (i % 3) {
            case 0:
                hooks.push_back(&object.AddComponent<BenchHooked<BenchSpinner>>());
                break;
            case 1:
                hooks.push_back(&object.AddComponent<BenchHooked<BenchCounter>>());
                break;
            default:
                hooks.push_back(&object.AddComponent<BenchHooked<BenchFlipper>>());
                break;
        }
    }
    runtime.Tick(1.0f / 60.0f);
}

// A whole frame of the Runtime: every OnFrame plus the frame's fixed work.
void RuntimeFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<BenchFrameHook*> hooks;
    FillScene(runtime, static_cast<int>(state.range(0)), hooks);
    for (auto _ : state)
        runtime.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline: a plain loop of virtual calls over the same components.
void PlainVirtualLoop(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<BenchFrameHook*> hooks;
    FillScene(runtime, static_cast<int>(state.range(0)), hooks);
    for (auto _ : state) {
        for (BenchFrameHook* hook : hooks)
            hook->Frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The end of a Runtime holding that many roots: every root is disabled, destroyed and taken out of its
// scene. Linear in the number of roots when the root list is not shifted once per root.
void RuntimeTeardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Engine::Runtime>();
        std::vector<BenchFrameHook*> hooks;
        FillScene(*runtime, static_cast<int>(state.range(0)), hooks);
        state.ResumeTiming();
        runtime.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A handful of components, the one looked for last: its Transform, a spinner, a counter and a shaker.
Engine::SceneObject& HandfulObject(Engine::Runtime& runtime) {
    Engine::SceneObject& object = runtime.CreateObject("handful");
    object.AddComponent<BenchSpinner>();
    object.AddComponent<BenchCounter>();
    object.AddComponent<BenchShaker>();
    return object;
}

// GetComponent<T> on that object: by the last one's exact class (BenchShaker), by a class it derives
// from (BenchFlipper), and for a class none is (BenchAbsent).
template <class T>
void GetComponentOfAHandful(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = HandfulObject(runtime);
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<T>());
}

// The baseline: the first dynamic_cast to T that succeeds over the same components.
template <class T>
void DynamicCastOfAHandful(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = HandfulObject(runtime);
    for (auto _ : state) {
        T* found = nullptr;
        for (const auto& component : object.Components()) {
            if ((found = dynamic_cast<T*>(component.get())))
                break;
        }
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

BENCHMARK_TEMPLATE(GetComponentOfAHandful, BenchShaker);
BENCHMARK_TEMPLATE(DynamicCastOfAHandful, BenchShaker);
BENCHMARK_TEMPLATE(GetComponentOfAHandful, BenchFlipper);
BENCHMARK_TEMPLATE(DynamicCastOfAHandful, BenchFlipper);
BENCHMARK_TEMPLATE(GetComponentOfAHandful, BenchAbsent);
BENCHMARK_TEMPLATE(DynamicCastOfAHandful, BenchAbsent);
BENCHMARK(RuntimeTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RuntimeFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);
