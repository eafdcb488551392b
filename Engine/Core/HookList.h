#pragma once
#include <cstdint>
#include <exception>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

// The components that implement one frame hook, densely packed so a frame visits only those. Each
// component remembers its index in the list, so that enabling and disabling cost no search. A component
// added during a walk is first visited by the next one.
class HookList {
public:
    explicit HookList(Component::Hook listHook) : hook(listHook), items(SlotTracker{listHook}) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const { return component.hookSlots[Index()] >= 0; }
    std::size_t Count() const { return items.Count(); }
    void Reserve(std::size_t count) { items.Reserve(count); }

    // Calls member on every component of the list.
    template <void (Component::*Member)()>
    void Walk() {
        items.Walk([](Component* component) {
            try {
                (component->*Member)();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        });
    }

private:
    struct SlotTracker {
        Component::Hook hook;
        void operator()(Component* component, std::int32_t index) const {
            component->hookSlots[static_cast<int>(hook)] = index;
        }
    };
    int Index() const { return static_cast<int>(hook); }

    Component::Hook hook;
    WalkedList<Component*, WalkAdditions::NextWalk, SlotTracker> items;
};

}  // namespace Engine
