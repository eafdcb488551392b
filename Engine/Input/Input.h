#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

class Finger;
class InputSource;
class PointerConsumer;

// The current Runtime's input as game code reads it. The state changes once per frame, in
// FramePhase::Input, from the events of the attached sources. Screen positions are pixels with the origin
// at the bottom left; pointer 0 is the primary pointer (the mouse, or the first finger).
class Input {
public:
    static constexpr int KeyCount = 512;

    // The primary pointer's last known position, also while it is up.
    static glm::vec2 PointerPosition();
    // The primary button (or finger) is down at the end of this frame's input.
    static bool PrimaryButtonHeld();
    // It went down / came up during this frame.
    static bool PrimaryButtonPressed();
    static bool PrimaryButtonReleased();
    // Key codes as in KeyCode.h; throws std::out_of_range outside [0, KeyCount).
    static bool KeyHeld(int key);
    // Fingers down now, and those lifted during this frame, in the order they went down.
    static const std::vector<Finger>& Fingers();

    // Sources stay attached until removed or destroyed; they are not owned.
    static void AddSource(InputSource& source);
    static void RemoveSource(InputSource& source);
    static void AddPointerConsumer(PointerConsumer& consumer);
    static void RemovePointerConsumer(PointerConsumer& consumer);
};

}  // namespace Engine
