#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Velnor::Base {

// One event type's bus listeners in delivery order, walked by the bus while the listeners it calls subscribe
// and unsubscribe. The walked list's AfterCursor rules for a bus that never nests its deliveries: at most
// one walk at a time, so that the walk's place is one pointer, the slot it is visiting. An entry inserted
// after the visited one is called by the same walk, one inserted at or before it from the next walk on;
// a removed entry is never called again and keeps its value until compaction, so that a listener that
// removes itself is not destroyed while it runs. A removal during the walk leaves compaction to the bus,
// which compacts once the walk is over. Main thread only.
template <class TEntry>
class ListenerSlots {
public:
    ListenerSlots() = default;
    ListenerSlots(const ListenerSlots&) = delete;
    ListenerSlots& operator=(const ListenerSlots&) = delete;

    void Reserve(std::size_t count) { slots.reserve(count); }

    // Slots, present or not, for the bus to find an insertion's place by priority.
    std::size_t SlotCount() const { return slots.size(); }
    const TEntry& SlotValue(std::size_t index) const { return slots[index].entry; }
    bool Walking() const { return visiting != nullptr; }

    // Inserts before the slot at `place` (0 to SlotCount()), keeping the walk on the slot it is visiting.
    void Insert(std::size_t place, TEntry entry) {
        const auto visited = static_cast<std::size_t>(visiting ? visiting - slots.data() : 0);
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(place), Slot{std::move(entry)});
        if (visiting)
            visiting = slots.data() + visited + (place <= visited ? 1 : 0);
    }

    // Removes every present entry the predicate accepts; true when the walk in progress leaves the
    // compaction to its end.
    template <class Predicate>
    bool RemoveIf(Predicate&& matches) {
        std::size_t removed = 0;
        for (Slot& slot : slots) {
            if (slot.present && matches(std::as_const(slot.entry))) {
                slot.present = false;
                ++removed;
            }
        }
        holes += removed;
        if (visiting)
            return removed > 0;
        // Outside a walk once a quarter are empty, so that removing many entries one by one stays linear.
        if (holes > 0 && holes * 4 >= slots.size())
            Compact();
        return false;
    }
    bool Clear() {
        return RemoveIf([](const TEntry&) { return true; });
    }

    // Calls visit(entry) for every present entry in order. The caller knows that no walk is in progress and
    // that the list is not empty, and compacts afterwards when a removal during the walk asked it to; a
    // visit that throws leaves the walk to be ended with EndThrownWalk.
    template <class Visit>
    [[gnu::always_inline]] void Walk(Visit&& visit) {
        Slot* slot = slots.data();
        do {
            visiting = slot;
            if (slot->present) [[likely]] {
                visit(slot->entry);
                // Read back: an insertion moves the place, and the storage too once it grows.
                slot = visiting;
            }
        } while (++slot < std::to_address(slots.end()));
        visiting = nullptr;
    }

    void EndThrownWalk() {
        visiting = nullptr;
        if (holes > 0)
            Compact();
    }

    // The entry the walk is visiting, as the visit's reference is stale once the storage moved.
    const TEntry& Visited() const { return visiting->entry; }

    // Out of line: only a walk that removed entries compacts.
    [[gnu::noinline]] void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].present)
                continue;
            if (kept != i)
                slots[kept] = std::move(slots[i]);
            ++kept;
        }
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end());
        holes = 0;
    }

private:
    struct Slot {
        TEntry entry;
        bool present = true;
    };

    std::vector<Slot> slots;
    Slot* visiting = nullptr;  // null when no walk is in progress
    std::size_t holes = 0;     // slots whose entry was removed
};

}  // namespace Velnor::Base
