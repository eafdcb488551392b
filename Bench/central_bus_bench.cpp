#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Scripts/Velnor/Base/Runtime/CentralBus.h"
#include "Scripts/Velnor/Base/Runtime/IEvent.h"

// One raise delivered to N listeners, three ways carrying the same listeners: the CentralBus, a plain
// loop over std::function, and Boost.Signals2. Items per second count listener calls, so the time per
// item is the cost per listener.
namespace {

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
    for (auto _ : state) {
        CentralBus::Raise(tick);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FunctionLoop(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(Tick&)>> functions;
    for (Listener& listener : listeners)
        functions.emplace_back([&listener](Tick& t) { listener.OnTick(t); });
    Tick tick;
    for (auto _ : state) {
        for (auto& function : functions)
            function(tick);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Signals2(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    boost::signals2::signal<void(Tick&)> signal;
    for (Listener& listener : listeners)
        signal.connect([&listener](Tick& t) { listener.OnTick(t); });
    Tick tick;
    for (auto _ : state) {
        signal(tick);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(CentralBusRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(FunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(Signals2)->Arg(1)->Arg(10)->Arg(100);
