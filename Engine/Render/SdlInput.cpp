/*
 * Filters SDL events into a queue of engine input events. Handle decides whether an event counts,
 * converts its position or key, updates the record of held keys, fingers and mouse button, and
 * queues the result; Poll later moves the queue to the caller. Positions are scaled by the sizes
 * from SetWindowSizes, which therefore has to be called before the first pointer event and after
 * every resize.
 */
#include "Engine/Render/SdlInput.h"

#include <SDL.h>
#include <glm/common.hpp>

#include "Engine/Input/Input.h"
#include "Engine/Input/KeyCode.h"

namespace Engine {
namespace {

// Only a starting capacity; a busier frame makes the queue grow.
constexpr std::size_t kTypicalEventsPerFrame = 64;

}  // namespace

SdlInput::SdlInput() {
    pending.reserve(kTypicalEventsPerFrame);
}

// Clamped to at least 1 because both conversions divide by one of these sizes, and a window can
// report 0.
void SdlInput::SetWindowSizes(glm::ivec2 window, glm::ivec2 drawable) {
    windowSize = glm::max(glm::vec2(window), glm::vec2(1.0f));
    drawableSize = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

// In an 800x600 window with a 1600x1200 drawable the scale is 2, so mouse position (10, 20)
// becomes (21, 1200 - 41) = (21, 1159).
glm::vec2 SdlInput::FromWindow(float x, float y) const {
    // The centre of the pixel under the mouse, counted from the bottom.
    const glm::vec2 scale = drawableSize / windowSize;
    return {(x + 0.5f) * scale.x, drawableSize.y - (y + 0.5f) * scale.y};
}

// Inverse of FromWindow; the floor removes the half pixel added there. With the same sizes (21,
// 1159) gives (10.5, 20.5), hence (10, 20).
glm::ivec2 SdlInput::ToWindow(glm::vec2 screen) const {
    const glm::vec2 scale = windowSize / drawableSize;
    return glm::ivec2(glm::floor(glm::vec2(screen.x, drawableSize.y - screen.y) * scale));
}

// SDL reports fingers as fractions of the window from its top left, so the window size plays no
// part: (0.25, 0.25) on a 1600x1200 drawable is (400, 900).
glm::vec2 SdlInput::FromNormalized(float x, float y) const {
    return {x * drawableSize.x, (1.0f - y) * drawableSize.y};
}

void SdlInput::Push(InputEventKind kind, int code, glm::vec2 position) {
    pending.push_back(InputEvent{kind, code, position});
}

int SdlInput::KeyCodeOf(std::int32_t sdlKey) {
    // SDL numbers printable keys (and backspace, tab, return, escape, delete) by their ASCII codes.
    if (sdlKey >= 0 && sdlKey < 128)
        return sdlKey;
    // These keys lie outside the ASCII range in SDL. The left and right versions of a modifier
    // share one engine code.
    switch (sdlKey) {
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::Alt;
        default:
            return -1;
    }
}

// False means the event was ignored. A repeated key-down returns true although it queues nothing.
bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events too; the mouse copies SDL makes of them would double them.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            Push(InputEventKind::PointerMove, 0,
                 FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A finger already holds pointer 0: the mouse joins in as that pointer, not as a second one.
            if (down && !mouseDown && fingers.Held(0))
                return false;
            // Remembered so that a finger pressed while the button is held is not given pointer 0.
            mouseDown = down;
            Push(down ? InputEventKind::PointerDown : InputEventKind::PointerUp, 0,
                 FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        }
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return false;
            const int pointer = fingers.Press(event.tfinger.fingerId, mouseDown);
            // A finger refused here stays unknown, so its later motion and lift are dropped by the
            // Find below.
            if (pointer < 0)
                return false;
            Push(InputEventKind::PointerDown, pointer, FromNormalized(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int pointer = fingers.Find(event.tfinger.fingerId);
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || pointer < 0)
                return false;
            const bool up = event.type == SDL_FINGERUP;
            // The id was looked up beforehand because releasing the finger gives its pointer away;
            // the PointerUp still has to carry it.
            if (up)
                fingers.Release(pointer);
            Push(up ? InputEventKind::PointerUp : InputEventKind::PointerMove, pointer,
                 FromNormalized(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = KeyCodeOf(event.key.keysym.sym);
            // Keeps the code a valid index into the key bits, which the cast below would otherwise
            // turn into a huge number for -1.
            if (code < 0 || code >= Input::KeyCount)
                return false;
            const bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat of a held key changes nothing.
            if (keys.test(static_cast<std::size_t>(code)) == down)
                return true;
            // The bit changes together with the queued event, so downs and ups of one key
            // alternate. A real key-up that arrives after ReleaseKeys finds the bit clear and is
            // swallowed.
            keys.set(static_cast<std::size_t>(code), down);
            Push(down ? InputEventKind::KeyDown : InputEventKind::KeyUp, code, {});
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::ReleaseKeys() {
    for (std::size_t code = 0; code < keys.size(); ++code) {
        if (keys.test(code))
            Push(InputEventKind::KeyUp, static_cast<int>(code), {});
    }
    keys.reset();
}

// Appends to what the caller already has, in order of arrival. Clearing keeps the capacity, so
// later frames reuse the memory.
void SdlInput::Poll(std::uint64_t, std::vector<InputEvent>& events) {
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
}

}  // namespace Engine
