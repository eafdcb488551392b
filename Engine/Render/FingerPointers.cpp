/*
 * Hands out pointer ids by a linear search of a fixed slot table, in which a slot is free when its
 * down flag is false.
 */
#include "Engine/Render/FingerPointers.h"

namespace Engine {

int FingerPointers::Press(std::int64_t finger, bool mouseDown) {
    for (int i = mouseDown ? 1 : 0; i < MaxFingers; ++i) {
        if (!Held(i)) {
            slots[static_cast<std::size_t>(i)] = Slot{finger, true};
            return i;
        }
    }
    // The caller must check for -1 before using it as an index.
    return -1;
}

int FingerPointers::Find(std::int64_t finger) const {
    for (int i = 0; i < MaxFingers; ++i) {
        if (Held(i) && slots[static_cast<std::size_t>(i)].finger == finger)
            return i;
    }
    return -1;
}

}  // namespace Engine
