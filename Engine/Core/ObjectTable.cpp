#include "Engine/Core/ObjectTable.h"

namespace Engine {

ObjectId ObjectTable::Register(Object* object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    if (Resolve(id) == nullptr)
        return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots.push_back(id.index);
}

}  // namespace Engine
