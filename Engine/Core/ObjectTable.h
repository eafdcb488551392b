#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

// Identity of an object: the table (one per Runtime) it was registered in, a slot, and the generation the
// slot had when the object took it. Table 0 and index 0 are never used, so a default id is none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t table = 0;
    bool operator==(const ObjectId&) const = default;
};

// Every live Object of one Runtime has one slot. Destroying an object bumps its slot's generation, so
// stale ids resolve to nullptr instead of dangling; an id of an ended Runtime's table resolves to nullptr
// too. The Runtime owns its table and makes it the current one for its lifetime.
class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // nullptr for none, a destroyed object, or an object of another Runtime.
    static Object* Resolve(ObjectId id) {
        const ObjectTable* table = current;
        if (!table || id.table != table->serial || id.index >= table->slots.size())
            return nullptr;
        const Slot& slot = table->slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    // Outside a Runtime an object gets no slot: its id is none and it never reads as alive.
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // Room in the current table for `count` objects more than it holds, so that registering them (and
    // freeing their slots) allocates nothing.
    static void Reserve(std::size_t count);

    // Live objects in slot order; the callback must not create or destroy objects.
    template <class F>
    static void ForEach(F&& visit) {
        if (!current)
            return;
        for (std::size_t i = 1; i < current->slots.size(); ++i) {
            if (current->slots[i].object)
                visit(*current->slots[i].object);
        }
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };

    static inline ObjectTable* current = nullptr;

    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t serial;
    ObjectTable* previous;
};

}  // namespace Engine
