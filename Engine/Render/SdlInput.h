#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/Input.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Render/FingerPointers.h"

union SDL_Event;

namespace Engine {

// Turns the window's SDL events into engine input: the mouse is pointer 0 (left button), each touch
// finger takes the lowest free pointer id (0 when neither the mouse button nor another finger holds it),
// keys are numbered as KeyCode.h says. Positions become screen pixels of the drawable with the origin at
// the bottom left. Events are kept until the next Poll.
class SdlInput final : public InputSource {
public:
    static constexpr int MaxFingers = FingerPointers::MaxFingers;

    SdlInput();

    // The window's size in its own units and in drawable pixels, for scaling mouse and touch positions.
    void SetWindowSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // The window point (SDL's units, from the top left) whose mouse position reads as this screen pixel.
    glm::ivec2 ToWindow(glm::vec2 screen) const;
    // Returns true when the event was input (and is now queued).
    bool Handle(const SDL_Event& event);
    // Lets go of every held key, for when the window loses focus and would miss the key-up events.
    void ReleaseKeys();

    // The engine's key code of an SDL key code; -1 for keys the engine does not number.
    static int KeyCodeOf(std::int32_t sdlKey);

    void Poll(std::uint64_t frame, std::vector<InputEvent>& events) override;

private:
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromNormalized(float x, float y) const;
    void Push(InputEventKind kind, int code, glm::vec2 position);

    glm::vec2 windowSize{1.0f};
    glm::vec2 drawableSize{1.0f};
    FingerPointers fingers;
    std::bitset<Input::KeyCount> keys;
    std::vector<InputEvent> pending;
    bool mouseDown = false;
};

}  // namespace Engine
