#pragma once
#include <cstdint>
#include <utility>

#include "Engine/Core/Connection.h"
#include "Engine/Core/Delegate.h"
#include "Velnor/Base/EventBus.h"

namespace Velnor::Base {

// The application's one channel for typed events between components that hold no references to each other.
// Listeners of an event type are called synchronously in priority order (higher first, ties in subscription
// order); an event raised during a delivery is delivered after it, first in first out. The bus is opened by
// InitOnLoad at every application start (Velnor::Base::RegisterLayer registers it as an engine start-up
// hook, so every Engine::Runtime starts with an empty bus). Raise, Subscribe and Unsubscribe throw
// std::logic_error when InitOnLoad never ran or after Shutdown. Main thread only.
class CentralBus {
public:
    CentralBus() = delete;

    // Opens the bus, dropping any listeners and pending events of an earlier run.
    static void InitOnLoad();
    // Closes the bus when the application's Runtime ends, dropping its listeners, so that no listener
    // outlives the objects it calls.
    static void Shutdown();

    template <EventType TEvent>
    static void Raise(const TEvent& event) {
        bus.Raise(event);
    }

    template <EventType TEvent>
    static void Subscribe(Engine::Delegate<void(TEvent&)> handler, float priority) {
        bus.Subscribe<TEvent>(std::move(handler), priority);
    }

    // Subscribes for as long as the returned connection lives: its end unsubscribes the listener as
    // Unsubscribe does. A connection that outlives this run's bus does nothing. A member of the listening
    // component, so that a destroyed component's listener leaves without a warning.
    template <EventType TEvent>
    [[nodiscard]] static Engine::Connection Connect(Engine::Delegate<void(TEvent&)> handler, float priority) {
        bus.Subscribe<TEvent>(handler, priority, true);
        return Engine::Connection([run = runNumber, handler = std::move(handler)] {
            if (bus.IsOpen() && run == runNumber)
                bus.Unsubscribe<TEvent>(handler);
        });
    }

    // Removes every entry of this listener whatever its priority; the priority is accepted and ignored.
    template <EventType TEvent>
    static void Unsubscribe(const Engine::Delegate<void(TEvent&)>& handler, [[maybe_unused]] float priority) {
        bus.Unsubscribe<TEvent>(handler);
    }

private:
    // In place and closed until InitOnLoad, so that a raise tests no existence of its own.
    static inline EventBus bus;
    static inline std::uint64_t runNumber = 0;  // counts InitOnLoad calls: a connection knows its bus
};

}  // namespace Velnor::Base
