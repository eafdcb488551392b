/*
 * Gives objects their slots in the current table and takes them back; a new table becomes current
 * and its destructor restores the one before, so tables must end in reverse order of construction.
 */
#include "Engine/Core/ObjectTable.h"

namespace Engine {
namespace {

// Starts at 1, since serial 0 belongs to the none id.
std::uint32_t NextSerial() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace

ObjectTable::ObjectTable() : serial(NextSerial()), previous(current) {
    current = this;
}

ObjectTable::~ObjectTable() {
    current = previous;
}

ObjectId ObjectTable::Register(Object* object) {
    ObjectTable* table = current;
    if (!table)
        return {};
    std::uint32_t index;
    if (!table->freeSlots.empty()) {
        index = table->freeSlots.back();
        table->freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table->slots.size());
        table->slots.emplace_back();
        // Room to free every slot, taken as the table grows: destroying objects never allocates.
        if (table->freeSlots.capacity() < table->slots.capacity())
            table->freeSlots.reserve(table->slots.capacity());
    }
    table->slots[index].object = object;
    return {index, table->slots[index].generation, table->serial};
}

void ObjectTable::Reserve(std::size_t count) {
    ObjectTable* table = current;
    if (!table)
        return;
    table->slots.reserve(table->slots.size() + count);
    table->freeSlots.reserve(table->slots.capacity());
}

void ObjectTable::Unregister(ObjectId id) {
    // Also guards the lines below: an id that resolves proves there is a current table and that
    // the index is in range.
    if (Resolve(id) == nullptr)
        return;
    Slot& slot = current->slots[id.index];
    slot.object = nullptr;
    // If slot 5 was taken at generation 0, its next object gets {5, 1}, and ids holding {5, 0}
    // stay none.
    ++slot.generation;
    current->freeSlots.push_back(id.index);
}

}  // namespace Engine
