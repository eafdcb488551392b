#pragma once
#include <cstdint>
#include <exception>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"

namespace Engine {

// The components that implement one frame hook, densely packed so a frame visits only those.
// Removal leaves a hole, closed after a walk once holes make up a quarter of the list; additions during
// a walk are visited by that walk.
class HookList {
public:
    explicit HookList(Component::Hook listHook) : hook(listHook) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const { return Slot(component) >= 0; }
    std::size_t Count() const { return items.size() - holes; }

    // Calls member on every component of the list.
    template <void (Component::*Member)()>
    void Walk() {
        ++walking;
        for (std::size_t i = 0; i < items.size(); ++i) {
            Component* component = items[i];
            if (!component)
                continue;
            try {
                (component->*Member)();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        --walking;
        CompactWhenIdle();
    }

private:
    std::int32_t& Slot(Component& component) const { return component.hookSlots[static_cast<int>(hook)]; }
    std::int32_t Slot(const Component& component) const {
        return component.hookSlots[static_cast<int>(hook)];
    }
    void CompactWhenIdle();

    Component::Hook hook;
    std::vector<Component*> items;
    std::size_t holes = 0;
    int walking = 0;
};

}  // namespace Engine
