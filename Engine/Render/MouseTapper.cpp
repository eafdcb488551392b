/*
 * Turns a tap into SDL mouse events: Tap queues a motion and a press, and a later Step queues the
 * release at the same point.
 */
#include "Engine/Render/MouseTapper.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

#include "Engine/Render/Window.h"
#include "Engine/Render/WindowedGame.h"

namespace Engine {
namespace {

// SDL_PushEvent returns 0 for an event that a filter dropped and a negative value on error, so
// both throw.
void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) != 1)
        throw std::runtime_error(std::string("cannot queue a mouse event: ") + SDL_GetError());
}

void PushButton(Uint32 type, Uint32 window, glm::ivec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    Push(event);
}

}  // namespace

MouseTapper::MouseTapper(WindowedGame& windowedGame) : game(windowedGame) {}

void MouseTapper::Tap(glm::vec2 screen) {
    Release();
    const glm::ivec2 at = game.GetInput().ToWindow(screen);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = game.GetWindow().Id();
    motion.motion.x = at.x;
    motion.motion.y = at.y;
    Push(motion);
    PushButton(SDL_MOUSEBUTTONDOWN, game.GetWindow().Id(), at);
    // Set last: if queuing the press throws, no release is owed.
    held = at;
}

void MouseTapper::Step() {
    Release();
}

void MouseTapper::Release() {
    if (!held)
        return;
    const glm::ivec2 at = *held;
    // Cleared before the push, so a throw here does not make the next Step queue the release
    // again.
    held.reset();
    PushButton(SDL_MOUSEBUTTONUP, game.GetWindow().Id(), at);
}

}  // namespace Engine
