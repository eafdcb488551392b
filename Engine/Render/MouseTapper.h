#pragma once
#include <optional>

#include <glm/vec2.hpp>

namespace Engine {

class WindowedGame;

// Taps a game's window with the left mouse button the way a player's mouse does: it moves to the point and
// presses there, and lets go one frame later. The events go into SDL's queue like the driver's own, so the
// window reads them through its whole input path; a bot playing in a window taps with this.
class MouseTapper {
public:
    explicit MouseTapper(WindowedGame& game);

    // The press, read by the coming frame. `screen` is in the engine's screen pixels (origin at the bottom
    // left). A tap before the last one was let go lets go of that one first. Throws std::runtime_error when
    // SDL's event queue refuses the events.
    void Tap(glm::vec2 screen);
    // Called once after every frame, before that frame's taps: lets go of the button pressed after the frame
    // before.
    void Step();

private:
    void Release();

    WindowedGame& game;
    std::optional<glm::ivec2> held;  // where the button is down, in window units
};

}  // namespace Engine
