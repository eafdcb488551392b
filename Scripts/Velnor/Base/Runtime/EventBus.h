#pragma once
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"
#include "Velnor/Base/IEvent.h"
#include "Velnor/Base/ListenerSlots.h"
#include "Velnor/Base/QueuedCopies.h"

namespace Velnor::Base {

template <class T>
concept EventType = std::derived_from<T, IEvent> && std::copy_constructible<T>;

class CentralBus;

// A typed, synchronous event bus. Each exact event type has its own listener list, kept sorted by priority
// (higher first, ties in subscription order) when subscribing so that a raise only walks it. An event raised
// while a delivery is in progress waits in one first-in-first-out queue shared by all types and is delivered
// after the outermost delivery, so deliveries never nest. Main thread only: re-entrant subscribe and
// unsubscribe are handled by the place the listener list keeps for its walk, not by locks. A listener bound
// to an engine object that has been destroyed is never called: the delivery drops it with a warning; the bus
// keeps every other listener whatever the state of its component. The process has one bus, held by the
// CentralBus: each event type's list is a static of its own, which a raise reaches without a look-up. The bus
// starts closed; raising, subscribing and unsubscribing on a closed bus throw std::logic_error.
class EventBus {
public:
    template <EventType TEvent>
    using Listener = Engine::Delegate<void(TEvent&)>;

    ~EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Starts a run with no listeners and no queued events, whatever an earlier run left.
    void Open();
    // Ends the run: drops every listener and queued event, so no listener outlives the objects it calls.
    void Close();
    bool IsOpen() const { return (busy & Closed) == 0; }

    // Delivers now, or queues a copy when called from inside a delivery.
    template <EventType TEvent>
    void Raise(const TEvent& event) {
        // One test for every rare case: a closed bus, a raise from inside a delivery, events left queued.
        if (busy != 0) [[unlikely]] {
            RaiseBusy(event);
            return;
        }
        Deliver(event);
    }

    // No duplicate check: a listener subscribed twice is called twice per raise.
    // Throws std::invalid_argument for an empty handler or a NaN priority, which has no place in the order.
    // A connected handler is removed by its connection: dropped without a warning once its object is gone.
    template <EventType TEvent>
    void Subscribe(Listener<TEvent> handler, float priority, bool connected = false) {
        RequireOpen();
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
        Entries<TEvent>& entries = Listed<TEvent>().entries;
        std::size_t place = entries.SlotCount();
        while (place > 0 && entries.SlotValue(place - 1).priority < priority)
            --place;
        entries.Insert(place, Entry<TEvent>{std::move(handler), priority, connected});
    }

    // Removes every entry of the handler, whatever its priority; a handler never subscribed is ignored.
    template <EventType TEvent>
    void Unsubscribe(const Listener<TEvent>& handler) {
        RequireOpen();
        if (listOf<TEvent>.entries.RemoveIf(
                [&](const Entry<TEvent>& entry) { return entry.handler == handler; }))
            busy |= Compact;
    }

private:
    friend class CentralBus;
    // Constexpr where the standard library's vector is (not in the browser build's).
    EventBus() = default;

    template <class TEvent>
    struct Entry {
        Listener<TEvent> handler;
        float priority;
        bool connected;
    };
    // The bus's cursor rules are the walked list's AfterCursor policy, in a list of the bus's own that keeps
    // one place, as deliveries never nest: an entry inserted after the one being called is called by that
    // delivery, one inserted before it from the next raise on; removed entries are never called again, and
    // no remaining entry is called twice.
    template <class TEvent>
    using Entries = ListenerSlots<Entry<TEvent>>;

    // A type's listeners and its queued copies, each of which its listeners share as their working copy.
    template <class TEvent>
    struct ListenerList {
        Entries<TEvent> entries;
        QueuedCopies<TEvent> pending;
        bool listed = false;  // its listeners are among those Open and Close drop, once per process
    };

    // Each type's work on its static list, reached from the queue and the bus's lists without a virtual call.
    // Clearing tells whether the list is being walked and leaves its compaction to the walk's end.
    using ListWork = bool (*)();
    template <class TEvent>
    static bool ClearListeners() {
        return listOf<TEvent>.entries.Clear();
    }
    template <class TEvent>
    static void CompactListeners() {
        listOf<TEvent>.entries.Compact();
    }

    // One queued event: its copy, and the function that delivers it (or, to drop it, does not) and then
    // releases it.
    struct QueuedEvent {
        void (*run)(EventBus& bus, void* event, bool deliver);
        void* event;
    };
    template <class TEvent>
    static void RunQueued(EventBus& bus, void* event, bool deliver) {
        TEvent& queued = *static_cast<TEvent*>(event);
        struct Release {
            TEvent& copy;
            ~Release() { listOf<TEvent>.pending.Release(copy); }
        } release{queued};
        if (deliver && listOf<TEvent>.entries.SlotCount() != 0)
            bus.Walk(queued);
    }

    // What keeps a raise from delivering at once, as bits of one word that is zero on an open, idle bus
    // with nothing queued. Deliveries never nest, so Delivering is one bit: taking it off again leaves
    // whatever else happened meanwhile (events queued, the bus closed by a listener that ended its Runtime),
    // and the same subtraction tells whether anything did.
    static constexpr std::uint32_t Delivering = 1;
    static constexpr std::uint32_t Closed = 2;
    static constexpr std::uint32_t Queued = 4;   // events wait in the queue
    static constexpr std::uint32_t Compact = 8;  // the walked list lost entries during its walk

    template <class TEvent>
    [[gnu::always_inline]] void Deliver(const TEvent& event) {
        Entries<TEvent>& entries = listOf<TEvent>.entries;
        if (entries.SlotCount() == 0)
            return;
        // One working copy for the whole delivery: later listeners see earlier listeners' changes, the
        // raiser's value stays untouched.
        TEvent working = event;
        Walk(working);
    }

    // Calls every listener with the working copy, then compacts the list and delivers what they queued
    // unless the queue is being emptied already. Called only outside any delivery. A handler rather than a
    // scope object ends the delivery on a throw, so that the delivery keeps nothing in memory.
    template <class TEvent>
    [[gnu::always_inline]] void Walk(TEvent& working) {
        Entries<TEvent>& entries = listOf<TEvent>.entries;
        busy |= Delivering;
        try {
            entries.Walk([this, &working](const Entry<TEvent>& entry) {
                try {
                    entry.handler(working);
                } catch (const Engine::DestroyedTarget& destroyed) {
                    DropOrLog(listOf<TEvent>.entries.Visited(), destroyed);
                } catch (...) {
                    Engine::Log::Exception(std::current_exception());
                }
            });
        } catch (...) {
            entries.EndThrownWalk();
            busy &= ~(Delivering | Compact);
            throw;
        }
        busy -= Delivering;
        if (busy != 0) [[unlikely]]
            AfterDelivery(&CompactListeners<TEvent>);
    }

    // Out of line, so that the walk stays small.
    template <class TEvent>
    [[gnu::noinline]] void DropOrLog(const Entry<TEvent>& entry, const Engine::DestroyedTarget& destroyed) {
        // Thrown deeper down, by a delegate the listener called, it is the listener's own failure.
        if (!entry.handler.TargetDestroyed()) {
            Engine::Log::Exception(destroyed);
            return;
        }
        if (!entry.connected)
            Engine::WarnDroppedListener("CentralBus event " + Engine::TypeName<TEvent>(), destroyed.Target());
        const Listener<TEvent> dropped = entry.handler;
        if (listOf<TEvent>.entries.RemoveIf(
                [&](const Entry<TEvent>& entry) { return entry.handler == dropped; }))
            busy |= Compact;
    }

    // Constant-initialised where the standard library's vector is constexpr (not in the browser build's,
    // which initialises it at start-up), so that a raise reaches its list without a guard.
    template <class TEvent>
    static inline ListenerList<TEvent> listOf{};

    // Listeners a type has room for from its first subscription on, so that a level built while the last
    // one still listens subscribes without allocating: the shipped game's busiest type peaks at 13.
    static constexpr std::size_t ListenerRoom = 32;

    // The type's list, entered in the lists that Open and Close clear, with room for its listeners.
    template <class TEvent>
    ListenerList<TEvent>& Listed() {
        ListenerList<TEvent>& list = listOf<TEvent>;
        if (!list.listed) [[unlikely]] {
            listed.push_back(&ClearListeners<TEvent>);
            list.entries.Reserve(ListenerRoom);
            list.listed = true;
        }
        return list;
    }

    void RequireOpen() const {
        if ((busy & Closed) != 0) [[unlikely]]
            ThrowClosed();
    }
    [[noreturn]] static void ThrowClosed();

    // Out of line: a raise from outside any delivery keeps its registers for the walk.
    template <class TEvent>
    [[gnu::noinline]] void RaiseBusy(const TEvent& event) {
        RequireOpen();
        if ((busy & Delivering) == 0) [[unlikely]] {
            DeliverBesideLeftovers(event);
            return;
        }
        // Room first, so that a failed copy leaves nothing to undo.
        if (queueUsed == queue.size()) [[unlikely]]
            GrowQueue();
        queue[queueUsed] = QueuedEvent{&RunQueued<TEvent>, &listOf<TEvent>.pending.Add(event)};
        ++queueUsed;
        ++queuedCount;
        busy |= Queued;
    }
    // Outside any delivery the queue holds what a delivery ended by a throw left, delivered after this.
    // Out of line, so that queuing saves no registers.
    template <class TEvent>
    [[gnu::noinline]] void DeliverBesideLeftovers(const TEvent& event) {
        Deliver(event);
    }
    [[gnu::noinline]] void GrowQueue();
    // Out of line: only a delivery that removed listeners, queued events or closed the bus comes here.
    [[gnu::noinline]] void AfterDelivery(void (*compactWalked)());
    void DeliverQueued();
    void DropQueued();
    // Drops every listener and queued event; returns what of the bus's state a delivery in progress keeps.
    std::uint32_t Reset();

    std::vector<ListWork> listed;  // clears each list ever subscribed to
    // Queued events in order, the first queueUsed of its entries, delivered from the front by the
    // outermost delivery; reused from the start once all are delivered.
    std::vector<QueuedEvent> queue;
    std::size_t queueUsed = 0;
    std::size_t queuedCount = 0;  // not delivered yet: the last ones in use
    std::uint32_t busy = Closed;
    bool deliveringQueued = false;  // the outermost delivery is emptying the queue
};

}  // namespace Velnor::Base
