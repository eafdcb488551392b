#include "Engine/Core/HookList.h"

namespace Engine {

void HookList::Add(Component& component) {
    if (Contains(component) || (component.unusedHooks & Component::HookBit(hook)))
        return;
    Slot(component) = static_cast<std::int32_t>(items.size());
    items.push_back(&component);
}

void HookList::Remove(Component& component) {
    const std::int32_t slot = Slot(component);
    if (slot < 0)
        return;
    items[static_cast<std::size_t>(slot)] = nullptr;
    Slot(component) = -1;
    ++holes;
}

void HookList::CompactWhenIdle() {
    if (walking > 0 || holes * 4 < items.size())
        return;
    std::size_t kept = 0;
    for (Component* component : items) {
        if (!component)
            continue;
        Slot(*component) = static_cast<std::int32_t>(kept);
        items[kept++] = component;
    }
    items.resize(kept);
    holes = 0;
}

}  // namespace Engine
