#pragma once
#include <cmath>
#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Log.h"
#include "Scripts/Velnor/Base/Runtime/IEvent.h"

namespace Velnor::Base {

template <class T>
concept EventType = std::derived_from<T, IEvent> && std::copy_constructible<T>;

// A typed, synchronous event bus. Each exact event type has its own listener list, kept sorted by priority
// (higher first, ties in subscription order) when subscribing so that a raise only walks it. An event raised
// while a delivery is in progress waits in one first-in-first-out queue shared by all types and is delivered
// after the outermost delivery, so deliveries never nest. Main thread only: re-entrant subscribe and
// unsubscribe are handled by the walking list's cursor, not by locks.
class EventBus {
public:
    template <EventType TEvent>
    using Listener = Engine::Delegate<void(TEvent&)>;

    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Delivers now, or queues a copy when called from inside a delivery.
    template <EventType TEvent>
    void Raise(const TEvent& event) {
        if (depth > 0) {
            Enqueue(std::make_unique<QueuedEvent<TEvent>>(event));
            return;
        }
        Deliver(event);
    }

    // No duplicate check: a listener subscribed twice is called twice per raise.
    // Throws std::invalid_argument for an empty handler or a NaN priority, which has no place in the order.
    template <EventType TEvent>
    void Subscribe(Listener<TEvent> handler, float priority) {
        if (!handler)
            throw std::invalid_argument("EventBus::Subscribe: the handler is empty");
        if (std::isnan(priority))
            throw std::invalid_argument("EventBus::Subscribe: the priority is NaN");
        ListenerList<TEvent>& list = FindOrCreate<TEvent>();
        std::size_t place = list.entries.size();
        while (place > 0 && list.entries[place - 1].priority < priority)
            --place;
        list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(place),
                            Entry<TEvent>{std::move(handler), priority, false});
        // An entry inserted before the walk's cursor would otherwise push the next listener back under it.
        if (list.walking && place < list.cursor)
            ++list.cursor;
    }

    // Removes every entry of the handler, whatever its priority; a handler never subscribed is ignored.
    template <EventType TEvent>
    void Unsubscribe(const Listener<TEvent>& handler) {
        ListenerList<TEvent>* list = Find<TEvent>();
        if (!list)
            return;
        if (!list->walking) {
            std::erase_if(list->entries,
                          [&](const Entry<TEvent>& entry) { return entry.handler == handler; });
            return;
        }
        // While walking, entries are only marked: indices stay valid and a listener removing itself is not
        // destroyed while it runs. The walk compacts the list when it ends.
        for (Entry<TEvent>& entry : list->entries) {
            if (!entry.removed && entry.handler == handler) {
                entry.removed = true;
                list->hasRemoved = true;
            }
        }
    }

private:
    template <class TEvent>
    struct Entry {
        Listener<TEvent> handler;
        float priority;
        bool removed;
    };

    class ListenerListBase {
    public:
        virtual ~ListenerListBase() = default;
    };

    template <class TEvent>
    class ListenerList final : public ListenerListBase {
    public:
        std::vector<Entry<TEvent>> entries;
        std::size_t cursor = 0;  // index of the next entry the walk in progress calls
        bool walking = false;
        bool hasRemoved = false;
    };

    class PendingEvent {
    public:
        virtual ~PendingEvent() = default;
        virtual void Deliver(EventBus& bus) const = 0;
    };

    template <class TEvent>
    class QueuedEvent final : public PendingEvent {
    public:
        explicit QueuedEvent(const TEvent& event) : event(event) {}
        void Deliver(EventBus& bus) const override { bus.Deliver(event); }

    private:
        TEvent event;
    };

    // Marks a list as walked and the bus as delivering; restores both however the walk ends.
    template <class TEvent>
    class Walk {
    public:
        Walk(EventBus& bus, ListenerList<TEvent>& list) : bus(bus), list(list) {
            ++bus.depth;
            list.cursor = 0;
            list.walking = true;
        }
        ~Walk() {
            list.walking = false;
            if (list.hasRemoved) [[unlikely]]
                RemoveMarked(list);
            --bus.depth;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        EventBus& bus;
        ListenerList<TEvent>& list;
    };

    // Out of line, so that the walk stays small enough to be inlined into Raise.
    template <class TEvent>
    [[gnu::noinline]] static void RemoveMarked(ListenerList<TEvent>& list) {
        std::erase_if(list.entries, [](const Entry<TEvent>& entry) { return entry.removed; });
        list.hasRemoved = false;
    }

    template <class TEvent>
    void Deliver(const TEvent& event) {
        ListenerList<TEvent>* list = Find<TEvent>();
        if (!list)
            return;
        // One working copy for the whole delivery: later listeners see earlier listeners' changes, the
        // raiser's value stays untouched.
        TEvent working = event;
        {
            Walk<TEvent> walk(*this, *list);
            // The list and the cursor are read again after every call: listeners may subscribe or
            // unsubscribe. Comparing addresses spares a division by the entry size.
            while (list->entries.data() + list->cursor < std::to_address(list->entries.end())) {
                const Entry<TEvent>& entry = list->entries[list->cursor++];
                if (entry.removed)
                    continue;
                try {
                    entry.handler(working);
                } catch (...) {
                    Engine::Log::Exception(std::current_exception());
                }
            }
        }
        if (depth == 0 && queuedCount > 0)
            DeliverQueued();
    }

    // Event types are numbered on their first subscription, once per process, so a raise finds its list by
    // index, without hashing or an initialisation guard. 0: not numbered yet, and lists[0] is always null.
    template <class TEvent>
    static inline std::size_t typeIndex = 0;
    static std::size_t NextTypeIndex();

    template <class TEvent>
    ListenerList<TEvent>* Find() const {
        const std::size_t index = typeIndex<TEvent>;
        if (index >= lists.size())
            return nullptr;
        return static_cast<ListenerList<TEvent>*>(lists[index].get());
    }

    template <class TEvent>
    ListenerList<TEvent>& FindOrCreate() {
        if (typeIndex<TEvent> == 0)
            typeIndex<TEvent> = NextTypeIndex();
        const std::size_t index = typeIndex<TEvent>;
        if (index >= lists.size())
            lists.resize(index + 1);
        if (!lists[index])
            lists[index] = std::make_unique<ListenerList<TEvent>>();
        return static_cast<ListenerList<TEvent>&>(*lists[index]);
    }

    void Enqueue(std::unique_ptr<PendingEvent> event);
    void DeliverQueued();

    std::vector<std::unique_ptr<ListenerListBase>> lists;  // by event type index; null until first subscribe
    // Ring buffer of pending events; its size is its capacity, doubled when full.
    std::vector<std::unique_ptr<PendingEvent>> queue;
    std::size_t queuedHead = 0;
    std::size_t queuedCount = 0;
    int depth = 0;                  // nested deliveries in progress
    bool deliveringQueued = false;  // the outermost delivery is emptying the queue
};

}  // namespace Velnor::Base
