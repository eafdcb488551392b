#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// Which engine pointer id each finger of a touch screen holds, for the platform inputs (SdlInput,
// BrowserInput): a finger takes the lowest free id, 0 only while the mouse button (pointer 0) is up.
class FingerPointers {
public:
    static constexpr int MaxFingers = 10;

    // The pointer the finger now holds; -1 when every one is taken.
    int Press(std::int64_t finger, bool mouseDown);
    // The pointer the finger holds; -1 when it holds none.
    int Find(std::int64_t finger) const;
    void Release(int pointer) { slots[static_cast<std::size_t>(pointer)].down = false; }
    bool Held(int pointer) const { return slots[static_cast<std::size_t>(pointer)].down; }

private:
    struct Slot {
        std::int64_t finger = 0;
        bool down = false;
    };
    std::array<Slot, MaxFingers> slots{};
};

}  // namespace Engine
