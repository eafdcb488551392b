#include <benchmark/benchmark.h>

#include <atomic>
#include <boost/signals2.hpp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Tests/Support/AllocationCounter.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/IEvent.h"

// One raise delivered to N listeners, three ways carrying the same listeners: the CentralBus, a plain
// loop over std::function, and Boost.Signals2. Items per second count listener calls, so the time per
// item is the cost per listener.
namespace {

// Every benchmark reports the same counters: the CSV reporter writes its columns from the first one and
// leaves out any later row that brings a counter of its own.
void Report(benchmark::State& state, const Testing::AllocationCounter& counter,
            std::int64_t callsPerIteration) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(counter.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * callsPerIteration);
}

struct Tick : Velnor::Base::IEvent {
    std::int64_t value = 1;
};

struct Listener {
    std::int64_t total = 0;
    void OnTick(Tick& tick) { total += tick.value; }
};

void CentralBusRaise(benchmark::State& state) {
    using Velnor::Base::CentralBus;
    CentralBus::InitOnLoad();
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners)
        CentralBus::Subscribe(Engine::Bind<&Listener::OnTick>(listener), 0);
    const Tick tick;
    const Testing::AllocationCounter counter;
    for (auto _ : state) {
        CentralBus::Raise(tick);
        benchmark::ClobberMemory();
    }
    Report(state, counter, state.range(0));
    benchmark::DoNotOptimize(listeners.data());
}

struct Outer : Velnor::Base::IEvent {
    bool raiseInner = false;
};
struct Inner : Velnor::Base::IEvent {
    std::int64_t value = 1;
};

struct Relay {
    std::int64_t total = 0;
    void OnOuter(Outer& outer) {
        if (outer.raiseInner)
            Velnor::Base::CentralBus::Raise(Inner{});
    }
    void OnInner(Inner& inner) { total += inner.value; }
};

// Two raises with one listener each. Immediate: both raised from outside any delivery. Queued: the
// first one's listener raises the second, which waits in the queue until the first delivery ends.
void CentralBusPair(benchmark::State& state) {
    using Velnor::Base::CentralBus;
    CentralBus::InitOnLoad();
    Relay relay;
    CentralBus::Subscribe(Engine::Bind<&Relay::OnOuter>(relay), 0);
    CentralBus::Subscribe(Engine::Bind<&Relay::OnInner>(relay), 0);
    const bool queued = state.range(0) != 0;
    Outer outer;
    outer.raiseInner = queued;
    CentralBus::Raise(outer);  // the queue's storage grows once, before the timing
    const Testing::AllocationCounter counter;
    for (auto _ : state) {
        CentralBus::Raise(outer);
        if (!queued)
            CentralBus::Raise(Inner{});
        benchmark::ClobberMemory();
    }
    Report(state, counter, 2);
    benchmark::DoNotOptimize(relay.total);
}

void FunctionLoop(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(Tick&)>> functions;
    for (Listener& listener : listeners)
        functions.emplace_back([&listener](Tick& t) { listener.OnTick(t); });
    // A caller's listener list lives where other code can change it, as the bus's does: once the vector
    // is seen to escape, each iteration's clobber makes the loop read its bounds again, as a real one must.
    benchmark::DoNotOptimize(functions);
    Tick tick;
    const Testing::AllocationCounter counter;
    for (auto _ : state) {
        for (auto& function : functions)
            function(tick);
        benchmark::ClobberMemory();
    }
    Report(state, counter, state.range(0));
    benchmark::DoNotOptimize(listeners.data());
}

void Signals2(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    boost::signals2::signal<void(Tick&)> signal;
    for (Listener& listener : listeners)
        signal.connect([&listener](Tick& t) { listener.OnTick(t); });
    Tick tick;
    const Testing::AllocationCounter counter;
    for (auto _ : state) {
        signal(tick);
        benchmark::ClobberMemory();
    }
    Report(state, counter, state.range(0));
    benchmark::DoNotOptimize(listeners.data());
}

}  // namespace

BENCHMARK(CentralBusRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(FunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(Signals2)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(CentralBusPair)->ArgName("queued")->Arg(0)->Arg(1);
