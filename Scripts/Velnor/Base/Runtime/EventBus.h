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
#include "Engine/Core/TypeName.h"
#include "Engine/Core/WalkedList.h"
#include "Velnor/Base/IEvent.h"

namespace Velnor::Base {

template <class T>
concept EventType = std::derived_from<T, IEvent> && std::copy_constructible<T>;

// A typed, synchronous event bus. Each exact event type has its own listener list, kept sorted by priority
// (higher first, ties in subscription order) when subscribing so that a raise only walks it. An event raised
// while a delivery is in progress waits in one first-in-first-out queue shared by all types and is delivered
// after the outermost delivery, so deliveries never nest. Main thread only: re-entrant subscribe and
// unsubscribe are handled by the walked list's cursor, not by locks. A listener bound to an engine object
// that has been destroyed is never called: the delivery drops it with a warning; the bus keeps every other
// listener whatever the state of its component.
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
        if (delivering) {
            Enqueue(event);
            return;
        }
        Deliver(event);
    }

    // No duplicate check: a listener subscribed twice is called twice per raise.
    // Throws std::invalid_argument for an empty handler or a NaN priority, which has no place in the order.
    // A connected handler is removed by its connection: dropped without a warning once its object is gone.
    template <EventType TEvent>
    void Subscribe(Listener<TEvent> handler, float priority, bool connected = false) {
        if (!handler) {
            throw std::invalid_argument(
                "EventBus::Subscribe: the handler is empty; pass a bound member, e.g. "
                "Engine::Bind<&Foo::OnEvent>(foo)");
        }
        if (std::isnan(priority)) {
            throw std::invalid_argument(
                "EventBus::Subscribe: the priority is NaN, which has no place in the order; pass a number "
                "(the game uses 0)");
        }
        Entries<TEvent>& entries = FindOrCreate<TEvent>().entries;
        std::size_t place = entries.SlotCount();
        while (place > 0 && entries.SlotValue(place - 1).priority < priority)
            --place;
        entries.Insert(place, Entry<TEvent>{std::move(handler), priority, connected});
    }

    // Removes every entry of the handler, whatever its priority; a handler never subscribed is ignored.
    template <EventType TEvent>
    void Unsubscribe(const Listener<TEvent>& handler) {
        if (ListenerList<TEvent>* list = Find<TEvent>())
            list->entries.RemoveIf([&](const Entry<TEvent>& entry) { return entry.handler == handler; });
    }

private:
    template <class TEvent>
    struct Entry {
        Listener<TEvent> handler;
        float priority;
        bool connected;
    };
    // The bus's cursor rules are the walked list's AfterCursor policy: an entry inserted at or after the
    // delivery's cursor is called by that delivery, one inserted before it from the next raise on; removed
    // entries are never called again, and no remaining entry is called twice.
    template <class TEvent>
    using Entries = Engine::WalkedList<Entry<TEvent>, Engine::WalkAdditions::AfterCursor>;

    class ListenerListBase {
    public:
        virtual ~ListenerListBase() = default;
        virtual void DeliverPending(EventBus& bus, std::size_t index) = 0;
        virtual void ClearPending() = 0;
    };

    // A type's listeners and its queued copies. The copies live in a vector that keeps its capacity, so a
    // queued event allocates nothing once the vector has grown; a delivery copies its event before any
    // listener runs, so the vector may grow while it runs.
    template <class TEvent>
    class ListenerList final : public ListenerListBase {
    public:
        void DeliverPending(EventBus& bus, std::size_t index) override { bus.Deliver(pending[index]); }
        void ClearPending() override { pending.clear(); }

        Entries<TEvent> entries;
        std::vector<TEvent> pending;
    };

    // One queued event: its type's list and its place in that list's pending copies.
    struct QueuedEvent {
        ListenerListBase* list;
        std::size_t index;
    };

    // Marks the delivery in progress; cleared however the delivery ends. Deliveries never nest, so a flag
    // does: it is set and cleared with constants, which ties one raise to the next through no counter.
    class Delivery {
    public:
        explicit Delivery(bool& delivering) : delivering(delivering) { delivering = true; }
        ~Delivery() { delivering = false; }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

    private:
        bool& delivering;
    };

    template <class TEvent>
    void Deliver(const TEvent& event) {
        ListenerList<TEvent>* list = Find<TEvent>();
        if (!list)
            return;
        // One working copy for the whole delivery: later listeners see earlier listeners' changes, the
        // raiser's value stays untouched.
        TEvent working = event;
        {
            const Delivery delivery(delivering);
            list->entries.Walk([&working, list](const Entry<TEvent>& entry) {
                try {
                    entry.handler(working);
                } catch (const Engine::DestroyedTarget& destroyed) {
                    DropOrLog(list->entries, list->entries.Visited(), destroyed);
                } catch (...) {
                    Engine::Log::Exception(std::current_exception());
                }
            });
        }
        if (queuedCount > 0)
            DeliverQueued();
    }

    // Out of line, so that the walk stays small.
    template <class TEvent>
    [[gnu::noinline]] static void DropOrLog(Entries<TEvent>& entries, const Entry<TEvent>& entry,
                                            const Engine::DestroyedTarget& destroyed) {
        // Thrown deeper down, by a delegate the listener called, it is the listener's own failure.
        if (!entry.handler.TargetDestroyed()) {
            Engine::Log::Exception(destroyed);
            return;
        }
        if (!entry.connected)
            Engine::WarnDroppedListener("CentralBus event " + Engine::TypeName<TEvent>(), destroyed.Target());
        const Listener<TEvent> dropped = entry.handler;
        entries.RemoveIf([&](const Entry<TEvent>& entry) { return entry.handler == dropped; });
    }

    // Event types are numbered on their first subscription, once per process, so a raise finds its list by
    // index, without hashing or an initialisation guard. 0: not numbered yet, and lists[0] is always null.
    template <class TEvent>
    static inline std::size_t typeIndex = 0;
    static std::size_t NextTypeIndex();

    template <class TEvent>
    ListenerList<TEvent>* Find() const {
        const std::size_t index = typeIndex<TEvent>;
        if (index >= listCount)
            return nullptr;
        return static_cast<ListenerList<TEvent>*>(lists[index].get());
    }

    template <class TEvent>
    ListenerList<TEvent>& FindOrCreate() {
        if (typeIndex<TEvent> == 0)
            typeIndex<TEvent> = NextTypeIndex();
        const std::size_t index = typeIndex<TEvent>;
        if (index >= lists.size()) {
            lists.resize(index + 1);
            listCount = lists.size();
        }
        if (!lists[index])
            lists[index] = std::make_unique<ListenerList<TEvent>>();
        return static_cast<ListenerList<TEvent>&>(*lists[index]);
    }

    // Out of line: a raise from outside any delivery keeps its registers for the walk.
    template <class TEvent>
    [[gnu::noinline]] void Enqueue(const TEvent& event) {
        ListenerList<TEvent>& list = FindOrCreate<TEvent>();
        if (list.pending.empty())
            withPending.push_back(&list);
        list.pending.push_back(event);
        Enqueue(QueuedEvent{&list, list.pending.size() - 1});
    }
    void Enqueue(QueuedEvent event);
    void DeliverQueued();

    std::vector<std::unique_ptr<ListenerListBase>> lists;  // by event type index; null until first subscribe
    std::size_t listCount = 0;  // lists.size(), kept so that a raise compares with one load
    // Ring buffer of queued events; its size is its capacity, a power of two, doubled when full.
    std::vector<QueuedEvent> queue;
    std::vector<ListenerListBase*>
        withPending;  // lists holding queued copies, emptied once all are delivered
    std::size_t queuedHead = 0;
    std::size_t queuedCount = 0;
    bool delivering = false;        // a delivery is walking a listener list
    bool deliveringQueued = false;  // the outermost delivery is emptying the queue
};

}  // namespace Velnor::Base
