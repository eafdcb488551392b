#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

// Identity of an object in the table: a slot and the generation the slot had when the object took it.
// Index 0 is never used, so a default id is none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Every live Object has one slot. Destroying an object bumps its slot's generation, so stale ids
// resolve to nullptr instead of dangling.
class ObjectTable {
public:
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);

    // Live objects in slot order; the callback must not create or destroy objects.
    template <class F>
    static void ForEach(F&& visit) {
        for (std::size_t i = 1; i < slots.size(); ++i) {
            if (slots[i].object)
                visit(*slots[i].object);
        }
    }

private:
    using Slot = ObjectSlot;
    static inline std::vector<Slot> slots = std::vector<Slot>(1);
    static inline std::vector<std::uint32_t> freeSlots;
};

}  // namespace Engine
