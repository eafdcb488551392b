#pragma once
#include <cstddef>
#include <exception>
#include <memory>

#include "Engine/Core/Connection.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

// A multicast event: authored calls (bound from content) run first, then listeners in the order they were
// added. A listener added while the event is being raised is first called on the next raise; one removed
// during a raise is not called after its removal. An exception escaping a listener is logged and the
// remaining listeners still run. A listener bound to an engine object that has been destroyed is never
// called: the raise drops it with a warning. The owner raises it; others subscribe through its EventSink.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void AddListener(Listener listener) { listeners.Add(Entry{std::move(listener), false}); }
    // Adds the listener for as long as the returned connection lives.
    Connection Connect(Listener listener) {
        if (!anchor)
            anchor = std::allocate_shared<Event*>(RecycledAllocator<Event*>{}, this);
        listeners.Add(Entry{listener, true});
        return Connection([weak = std::weak_ptr<Event*>(anchor), listener] {
            if (const std::shared_ptr<Event*> event = weak.lock())
                (*event)->RemoveListener(listener);
        });
    }
    void AddAuthoredCall(Delegate<void()> call) { authoredCalls.Add(std::move(call)); }
    std::size_t AuthoredCallCount() const { return authoredCalls.Count(); }

    // Removes every entry equal to the listener; a listener that was never added is ignored.
    void RemoveListener(const Listener& listener) {
        listeners.RemoveIf([&](const Entry& entry) { return entry.listener == listener; });
    }

    // Authored calls stay: they belong to the content.
    void RemoveAllListeners() { listeners.Clear(); }

    std::size_t ListenerCount() const { return listeners.Count(); }

    void Invoke(Args... args) {
        authoredCalls.Walk([&](const Delegate<void()>& call) {
            Call(call, false, [&](ObjectId gone) {
                authoredCalls.RemoveIf([&](const Delegate<void()>& each) { return each.Guard() == gone; });
            });
        });
        listeners.Walk([&](const Entry& entry) {
            Call(
                entry.listener, entry.connected,
                [&](ObjectId gone) {
                    listeners.RemoveIf([&](const Entry& each) { return each.listener.Guard() == gone; });
                },
                args...);
        });
    }

private:
    struct Entry {
        Listener listener;
        bool connected;  // its Connection removes it; gone before that only while its object is released
    };

    // A listener whose object was destroyed is removed, with every other entry of that object; with a
    // warning unless a connection holds it, whose object is only waiting to be released. The callable is not
    // read after the call: a listener that adds listeners may have moved it.
    template <class F, class Remove, class... CallArgs>
    static void Call(const F& callable, bool connected, Remove&& remove, CallArgs&... args) {
        const ObjectId guard = callable.Guard();
        try {
            callable(args...);
        } catch (const DestroyedTarget& destroyed) {
            // Thrown deeper down, by a delegate the listener called, it is the listener's own failure.
            if (!F::GuardDestroyed(guard)) {
                Log::Exception(destroyed);
                return;
            }
            if (!connected)
                WarnDroppedListener(TypeName<Event>(), destroyed.Target());
            remove(guard);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }

    // In recycled storage: events come and go with the components that own them.
    template <class T>
    using List = WalkedList<T, WalkAdditions::NextWalk, NoPositionTracker, RecycledAllocator<T>>;

    List<Delegate<void()>> authoredCalls;
    List<Entry> listeners;
    std::shared_ptr<Event*> anchor;  // made by the first Connect; connections hold it weakly
};

}  // namespace Engine
