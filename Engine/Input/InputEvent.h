#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace Engine {

enum class InputEventKind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

// One change reported by an input source. `code` is the pointer id for pointer events (0 is the primary
// pointer) and the key code for key events; `position` is in screen pixels, origin at the bottom left.
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    int code = 0;
    glm::vec2 position{0.0f};
    bool operator==(const InputEvent&) const = default;
};

}  // namespace Engine
