/*
 * Adds and removes components of one hook's list, finding each by its stored slot.
 */
#include "Engine/Core/HookList.h"

namespace Engine {

void HookList::Add(Component& component) {
    // A second entry would take over the component's single slot, leaving the first unreachable
    // for Remove.
    if (Contains(component) || (component.unusedHooks & Component::HookBit(hook)))
        return;
    items.Add(&component);
}

void HookList::Remove(Component& component) {
    const std::int32_t slot = component.hookSlots[Index()];
    if (slot >= 0)
        items.RemoveAt(static_cast<std::size_t>(slot));
}

}  // namespace Engine
