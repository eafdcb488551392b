#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// What an entry added while the list is being walked sees.
enum class WalkAdditions {
    // Visited from the next walk on: a walk covers the entries present when it began.
    NextWalk,
    // A walk reads the list's end after every entry, so an entry inserted at or after its cursor is visited
    // by the same walk; one inserted before the cursor moves the cursor on and is first visited by the next
    // walk. The central bus delivers by this rule.
    AfterCursor,
};

// Keeps no positions; a list whose entries remember their own index passes a tracker of its own.
struct NoPositionTracker {
    template <class T>
    void operator()(T&, std::int32_t) const {}
};

namespace Detail {
// A slot of a walked list. A removed entry keeps its value until compaction, so that an entry that removes
// itself (a listener, a routine) is not destroyed while it runs; pointers use null as the empty mark.
template <class T>
struct WalkedSlot {
    T value;
    bool present = true;
    bool Present() const { return present; }
    void Empty() { present = false; }
};
template <class T>
struct WalkedSlot<T*> {
    T* value;
    bool Present() const { return value != nullptr; }
    void Empty() { value = nullptr; }
};
}  // namespace Detail

// The one list the engine visits while the visited code may change it (hook lists, events, routines,
// systems, the bus, a scene object's components). A walk visits by index the entries present when it
// began; a removal during a walk empties the slot, which no walk visits again; an addition is visited from
// the next walk unless the list's Additions say otherwise; walks may nest; the list is compacted when no
// walk is in progress (at the end of the outermost walk, and on a removal made outside any walk once
// empty slots make up a quarter of the list, so that removing many entries one by one stays linear).
// The tracker is told every entry's index when it is placed or moved, and -1 when it leaves. The allocator,
// rebound to the list's slots, gives its storage.
// Main thread only.
template <class T, WalkAdditions Additions = WalkAdditions::NextWalk, class Tracker = NoPositionTracker,
          class Allocator = std::allocator<T>>
class WalkedList {
    using Slot = Detail::WalkedSlot<T>;

public:
    WalkedList() = default;
    explicit WalkedList(Tracker positionTracker) : tracker(std::move(positionTracker)) {}
    WalkedList(const WalkedList&) = delete;
    WalkedList& operator=(const WalkedList&) = delete;

    // Room for `count` entries, for a list whose size is known ahead (a scene object built from content).
    void Reserve(std::size_t count) { slots.reserve(count); }
    // What the storage for `count` entries takes from the allocator.
    static constexpr std::size_t BytesFor(std::size_t count) { return count * sizeof(Slot); }

    // Appends; returns the entry's index, valid until the next compaction (the tracker hears of moves).
    std::size_t Add(T value) {
        const std::size_t index = slots.size();
        slots.push_back(Slot{std::move(value)});
        tracker(slots.back().value, static_cast<std::int32_t>(index));
        return index;
    }

    // Inserts before the entry at `place` (0 to SlotCount()), moving later entries and every walk's cursor
    // past them, so that no entry is visited twice or skipped. Lists that order their own entries only.
    void Insert(std::size_t place, T value) {
        static_assert(std::is_same_v<Tracker, NoPositionTracker>,
                      "entries that know their index only append");
        static_assert(Additions == WalkAdditions::AfterCursor,
                      "a list walked over the entries present at its start only appends");
        // The outermost walk's place as an index, as the storage may move; an insertion at or before the
        // visited entry moves it on.
        const std::size_t visited =
            resident.visiting ? static_cast<std::size_t>(resident.visiting - slots.data()) : 0;
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(place), Slot{std::move(value)});
        if (resident.visiting)
            resident.visiting = slots.data() + visited + (place <= visited ? 1 : 0);
        for (Walker* walker = innermost; walker; walker = walker->outer) {
            if (place < walker->cursor)
                ++walker->cursor;
        }
    }

    void RemoveAt(std::size_t index) {
        Slot& slot = slots[index];
        if (!slot.Present())
            return;
        tracker(slot.value, -1);
        slot.Empty();
        ++holes;
        CompactWhenIdle();
    }

    // Moves the entry's value out and removes it: the caller owns it from here on.
    T TakeAt(std::size_t index) {
        T taken = std::move(slots[index].value);
        RemoveAt(index);
        return taken;
    }

    // Removes every present entry the predicate accepts; returns how many.
    template <class Predicate>
    std::size_t RemoveIf(Predicate&& matches) {
        std::size_t removed = 0;
        for (Slot& slot : slots) {
            if (slot.Present() && matches(std::as_const(slot.value))) {
                tracker(slot.value, -1);
                slot.Empty();
                ++removed;
            }
        }
        holes += removed;
        CompactWhenIdle();
        return removed;
    }
    std::size_t Remove(const T& value) {
        return RemoveIf([&](const T& entry) { return entry == value; });
    }
    void Clear() {
        RemoveIf([](const T&) { return true; });
    }

    bool Contains(const T& value) const {
        return IndexWhere([&](const T& entry) { return entry == value; }) < slots.size();
    }
    // The index of the first present entry the predicate accepts; SlotCount() when there is none.
    template <class Predicate>
    std::size_t IndexWhere(Predicate&& matches) const {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].Present() && matches(slots[i].value))
                return i;
        }
        return slots.size();
    }
    std::size_t Count() const { return slots.size() - holes; }
    bool Empty() const { return Count() == 0; }
    bool Walking() const {
        if constexpr (Additions == WalkAdditions::AfterCursor)
            return resident.visiting != nullptr;  // a nested walk runs within the outermost one
        else
            return innermost != nullptr;
    }

    // Calls visit(entry) in order (see the class comment for what it sees). A visitor that returns bool
    // stops the walk by returning true; Walk then returns true. The entry reference is valid until the list
    // changes: call through it, do not keep it. A nested walk, and a cursor walk once the list grew, call a
    // copy of the visitor: a visitor keeps any state it changes behind a reference.
    template <class Visit>
    [[gnu::always_inline]] bool Walk(Visit&& visit) {
        if (Walking()) [[unlikely]]
            return WalkNested(visit, 0, slots.size());
        if constexpr (Additions == WalkAdditions::AfterCursor) {
            bool stopped = false;
            // A handler rather than a scope object: no scope is built in memory, as the list's address is all
            // the end of the walk needs.
            try {
                stopped = RunCursor(resident, 0, visit);
            } catch (...) {
                EndOutermost();
                throw;
            }
            EndOutermost();
            return stopped;
        }
        Walker walker{nullptr, 0};
        const WalkScope scope(*this, walker);
        return Run(walker, visit, slots.size());
    }
    // The same for the one entry at index, for work that must keep it in place while it runs.
    template <class Visit>
    void WalkAt(std::size_t index, Visit&& visit) {
        static_assert(Additions == WalkAdditions::NextWalk, "a cursor walk runs to the list's end");
        WalkNested(visit, index, index + 1);
    }

    // The entry the innermost cursor walk is visiting, found again by its cursor: the visitor's reference
    // is stale once the visit added entries that moved the storage.
    const T& Visited() const {
        static_assert(Additions == WalkAdditions::AfterCursor,
                      "only a cursor walk keeps its place in memory");
        return innermost ? slots.at(innermost->cursor - 1).value : resident.visiting->value;
    }

    // Read-only access to the present entries, for code that calls nothing that could change the list.
    class ConstIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        ConstIterator(const Slot* at, const Slot* last) : slot(at), end(last) { SkipEmpty(); }
        const T& operator*() const { return slot->value; }
        const T* operator->() const { return &slot->value; }
        ConstIterator& operator++() {
            ++slot;
            SkipEmpty();
            return *this;
        }
        bool operator==(const ConstIterator& other) const { return slot == other.slot; }

    private:
        void SkipEmpty() {
            while (slot != end && !slot->Present())
                ++slot;
        }
        const Slot* slot;
        const Slot* end;
    };
    ConstIterator begin() const { return {slots.data(), slots.data() + slots.size()}; }
    ConstIterator end() const { return {slots.data() + slots.size(), slots.data() + slots.size()}; }
    // The position-th present entry.
    const T& operator[](std::size_t position) const {
        if (holes == 0)
            return slots[position].value;
        return *std::next(begin(), static_cast<std::ptrdiff_t>(position));
    }

    // Slots, present or not, for a list that orders its own insertions.
    std::size_t SlotCount() const { return slots.size(); }
    const T& SlotValue(std::size_t index) const { return slots[index].value; }

private:
    // One walk in progress, as the list sees it: walks in progress form a chain from the innermost out, so
    // that an insertion moves every cursor past it and a removal leaves compaction to the outermost walk.
    // An outermost cursor walk stays out of the chain (see Outermost).
    struct Walker {
        Walker* outer;
        std::size_t cursor;  // the next entry of a cursor walk; moved on by insertions before it
    };
    // The outermost cursor walk, out of the chain of nested walks: the slot it is visiting, null when no
    // walk is in progress, so that the walk links itself nowhere and marks its place with one store per
    // entry. A list walked over the entries present at its start keeps no place.
    struct Outermost {
        Slot* visiting = nullptr;
    };
    struct NoOutermost {
        static constexpr Slot* visiting = nullptr;
    };
    // Links a walk into the chain for as long as it runs, however it ends. Nothing the visitor can reach
    // points at the scope, so the list and the outer walk stay in registers across the visits; for the
    // outermost walk the outer walk is a constant, so walk after walk carries no dependency through memory.
    class WalkScope {
    public:
        WalkScope(WalkedList& walked, Walker& walker) : list(walked), outer(walker.outer) {
// GCC cannot see that the destructor takes the walk back out of the list before it ends.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
            list.innermost = &walker;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
        ~WalkScope() {
            list.innermost = outer;
            if (!list.Walking() && list.holes > 0)
                list.Compact();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        WalkedList& list;
        Walker* const outer;
    };

    void EndOutermost() {
        resident.visiting = nullptr;
        if (holes > 0)
            Compact();
    }

    // Out of line: a walk inside a walk is rare. The visitor comes as a copy, so that an outermost walk
    // never needs it in memory and keeps its captures in registers.
    template <class Visitor>
    [[gnu::noinline]] bool WalkNested(Visitor visit, std::size_t first, std::size_t last) {
        Walker walker{innermost, first};
        const WalkScope scope(*this, walker);
        return Run(walker, visit, last);
    }

    template <class Visitor>
    [[gnu::always_inline]] bool Run(Walker& walker, Visitor& visit, std::size_t last) {
        if constexpr (Additions == WalkAdditions::AfterCursor) {
            return RunCursor(walker, walker.cursor, visit);
        } else {
            if constexpr (std::is_pointer_v<T> && std::is_object_v<std::remove_pointer_t<T>>) {
                if (last - walker.cursor >= fetchFrom)
                    return RunRange<true>(walker.cursor, last, visit);
            }
            return RunRange<false>(walker.cursor, last, visit);
        }
    }

    template <class Position, class Visitor>
    [[gnu::always_inline]] bool RunCursor(Position& walker, std::size_t first, Visitor& visit) {
        // The cursor in memory is for insertions to move; the walk reads it back only once the list has
        // grown. During a walk the list only grows (compaction waits for the walks' end), and a grown list's
        // end differs from the old one whether or not its storage moved, as the new storage is taken while
        // the old one is held: an unchanged end means nothing was inserted.
        Slot* slot = slots.data() + first;
        Slot* const end = std::to_address(slots.end());
        // An equality test, which the caller's own test for an empty list makes redundant.
        if (slot == end)
            return false;
        // Tested at the bottom, which GCC compiles to fewer instructions per entry than a for loop.
        std::size_t next = first;
        do {
            Mark(walker, slot, next);
            // Only a visit can grow the list: an empty slot goes straight on to the next.
            if (slot->Present()) {
                if (RunSlot(*slot, visit))
                    return true;
                if (std::to_address(slots.end()) != end) [[unlikely]]
                    return RunGrown(walker, visit);
            }
        } while (++slot < end);
        return false;
    }

    static void Mark(Walker& walker, Slot*, std::size_t& next) {
        walker.cursor = ++next;
    }
    static void Mark(Outermost& outermost, Slot* slot, std::size_t&) {
        outermost.visiting = slot;
    }

    // The rest of a cursor walk once the list grew under it: its place is read back after every visit,
    // as insertions move it. Comparing addresses spares a division by the slot size.
    template <class Visitor>
    [[gnu::noinline]] bool RunGrown(Outermost& outermost, Visitor visit) {
        while (outermost.visiting + 1 < std::to_address(slots.end())) {
            if (RunSlot(*++outermost.visiting, visit))
                return true;
        }
        return false;
    }
    template <class Visitor>
    [[gnu::noinline]] bool RunGrown(Walker& walker, Visitor visit) {
        while (slots.data() + walker.cursor < std::to_address(slots.end())) {
            if (RunSlot(slots[walker.cursor++], visit))
                return true;
        }
        return false;
    }

    // Nothing moves this cursor, so it stays out of memory.
    template <bool FetchAhead, class Visitor>
    [[gnu::always_inline]] bool RunRange(std::size_t first, std::size_t last, Visitor& visit) {
        for (std::size_t cursor = first; cursor < last; ++cursor) {
            if constexpr (FetchAhead) {
                if (cursor + fetchDistance < last)
                    __builtin_prefetch(slots[cursor + fetchDistance].value);
            }
            if (RunSlot(slots[cursor], visit))
                return true;
        }
        return false;
    }

    // The objects a long list of pointers leads to lie scattered over memory beyond the caches: asking for
    // an entry's object some visits ahead lets its cache misses overlap the visits in between. A short list's
    // objects stay cached, where the extra loads only cost. A prefetch never faults, so an emptied slot's
    // null is harmless.
    static constexpr std::size_t fetchFrom = 4096;    // entries
    static constexpr std::size_t fetchDistance = 32;  // entries ahead

    template <class Visitor>
    [[gnu::always_inline]] static bool RunSlot(Slot& slot, Visitor& visit) {
        if (!slot.Present())
            return false;
        if constexpr (std::is_same_v<decltype(visit(slot.value)), bool>) {
            return visit(slot.value);
        } else {
            visit(slot.value);
            return false;
        }
    }

    void CompactWhenIdle() {
        if (!Walking() && holes * 4 >= slots.size() && holes > 0)
            Compact();
    }
    // Out of line: walks inline into their callers, compaction is rare.
    [[gnu::noinline]] void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].Present())
                continue;
            if (kept != i) {
                slots[kept] = std::move(slots[i]);
                tracker(slots[kept].value, static_cast<std::int32_t>(kept));
            }
            ++kept;
        }
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end());
        holes = 0;
    }

    std::vector<Slot, typename std::allocator_traits<Allocator>::template rebind_alloc<Slot>> slots;
    std::size_t holes = 0;
    Walker* innermost = nullptr;
    [[no_unique_address]] std::conditional_t<Additions == WalkAdditions::AfterCursor, Outermost, NoOutermost>
        resident;
    [[no_unique_address]] Tracker tracker;
};

}  // namespace Engine
