#pragma once
#include <cstddef>
#include <exception>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Log.h"

namespace Engine {

// A multicast event: authored calls (bound from content) run first, then listeners in the order they were
// added. A listener added while the event
// is being raised is first called on the next raise; one removed during a raise is not called after its
// removal. An exception escaping a listener is logged and the remaining listeners still run.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void AddAuthoredCall(Delegate<void()> call) { authoredCalls.push_back(std::move(call)); }
    std::size_t AuthoredCallCount() const { return authoredCalls.size(); }

    // Removes every entry equal to the listener; a listener that was never added is ignored.
    void RemoveListener(const Listener& listener) {
        for (auto& entry : listeners) {
            if (entry == listener)
                entry = nullptr;
        }
        CompactWhenIdle();
    }

    // Authored calls stay: they belong to the content.
    void RemoveAllListeners() {
        for (auto& entry : listeners)
            entry = nullptr;
        CompactWhenIdle();
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : listeners)
            count += entry ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) {
        ++depth;
        for (const auto& call : authoredCalls)
            Call(call);
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners[i])
                continue;
            try {
                listeners[i](args...);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        --depth;
        CompactWhenIdle();
    }

private:
    template <class F, class... CallArgs>
    static void Call(const F& callable, CallArgs&... args) {
        try {
            callable(args...);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }

    void CompactWhenIdle() {
        if (depth > 0)
            return;
        std::erase_if(listeners, [](const Listener& entry) { return !entry; });
    }

    std::vector<Delegate<void()>> authoredCalls;
    std::vector<Listener> listeners;
    int depth = 0;
};

}  // namespace Engine
