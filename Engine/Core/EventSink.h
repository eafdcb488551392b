#pragma once
#include "Engine/Core/Event.h"

namespace Engine {

// The subscribing side of an Event: it can add and remove listeners, not raise the event. Components hand
// these out for their events (`EventSink<> OnClick() { return onClick; }`) and keep the raising to
// themselves. A small value; valid as long as the event.
template <class... Args>
class EventSink {
public:
    using Listener = typename Event<Args...>::Listener;

    EventSink(Event<Args...>& source) : event(&source) {}

    void AddListener(Listener listener) const { event->AddListener(std::move(listener)); }
    void RemoveListener(const Listener& listener) const { event->RemoveListener(listener); }
    Connection Connect(Listener listener) const { return event->Connect(std::move(listener)); }
    // As content binds them: run before the listeners.
    void AddAuthoredCall(Delegate<void()> call) const { event->AddAuthoredCall(std::move(call)); }
    std::size_t ListenerCount() const { return event->ListenerCount(); }

    // The same event, for bookkeeping that pairs an event with its listeners.
    bool operator==(const EventSink&) const = default;

private:
    Event<Args...>* event;
};

}  // namespace Engine
