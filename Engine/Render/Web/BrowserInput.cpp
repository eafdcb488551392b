/*
 * Collects browser mouse and touch events between frames and hands them to the engine on Poll. The
 * static callbacks forward to Mouse and Touch, which convert positions with the sizes from
 * SetSizes and append to the pending list. The mouse and the fingers share pointer 0, so each side
 * checks whether the other holds it.
 */
#include "Engine/Render/Web/BrowserInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <glm/common.hpp>

namespace Engine {
namespace {

constexpr std::size_t kTypicalEventsPerFrame = 64;

// Where the canvas's top left corner is in the window, in CSS pixels.
EM_JS(double, CanvasLeft, (const char* selector),
      { return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().left; });
EM_JS(double, CanvasTop, (const char* selector),
      { return document.querySelector(UTF8ToString(selector)).getBoundingClientRect().top; });

}  // namespace

// The callbacks keep this object's address, so it must stay where it is until destroyed. The
// selector is kept as a pointer, not copied, so its string must live as long.
BrowserInput::BrowserInput(const char* canvasSelector) : canvas(canvasSelector) {
    pending.reserve(kTypicalEventsPerFrame);
    emscripten_set_mousedown_callback(canvas, this, true, &BrowserInput::OnMouse);
    emscripten_set_mousemove_callback(canvas, this, true, &BrowserInput::OnMouse);
    // A button let go outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &BrowserInput::OnMouse);
    emscripten_set_touchstart_callback(canvas, this, true, &BrowserInput::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &BrowserInput::OnTouch);
    emscripten_set_touchend_callback(canvas, this, true, &BrowserInput::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &BrowserInput::OnTouch);
}

BrowserInput::~BrowserInput() {
    // Each null callback removes one listener and must name the same target as its registration,
    // which for mouse up is the window.
    emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
}

void BrowserInput::SetSizes(glm::vec2 css, glm::ivec2 drawable) {
    // At least 1 in each direction, because FromCanvas and ToCanvas divide by these sizes and a
    // canvas that is not laid out measures 0.
    cssSize = glm::max(css, glm::vec2(1.0f));
    drawableSize = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

// Scales to drawable pixels and turns y upwards. With 400 by 300 CSS pixels on an 800 by 600
// drawable, (100, 50) becomes (200, 500); ToCanvas takes it back.
glm::vec2 BrowserInput::FromCanvas(float x, float y) const {
    const glm::vec2 scale = drawableSize / cssSize;
    return {x * scale.x, drawableSize.y - y * scale.y};
}

glm::vec2 BrowserInput::ToCanvas(glm::vec2 screen) const {
    const glm::vec2 scale = cssSize / drawableSize;
    return glm::vec2(screen.x, drawableSize.y - screen.y) * scale;
}

int BrowserInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<BrowserInput*>(self)->Mouse(type, *event);
    // False leaves the browser's own handling of the mouse event in place.
    return EM_FALSE;
}

int BrowserInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<BrowserInput*>(self)->Touch(type, *event);
    return EM_TRUE;
}

void BrowserInput::Mouse(int type, const EmscriptenMouseEvent& event) {
    // The release is heard on the whole window, whose events count from its corner, not the canvas's.
    const glm::vec2 client{static_cast<float>(event.clientX), static_cast<float>(event.clientY)};
    const glm::vec2 at = FromCanvas(client.x - CanvasLeft(canvas), client.y - CanvasTop(canvas));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Moves are passed on whether or not a button is down.
        pending.push_back(InputEvent{InputEventKind::PointerMove, 0, at});
        return;
    }
    if (event.button != 0)
        return;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // A finger already holds pointer 0; a release without a press started on the canvas is not ours.
    if (down == mouseDown || (down && fingers.Held(0)))
        return;
    // Reached only when the state changes, so downs and ups alternate.
    mouseDown = down;
    pending.push_back(InputEvent{down ? InputEventKind::PointerDown : InputEventKind::PointerUp, 0, at});
}

void BrowserInput::Touch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also holds fingers that are merely still on the screen; only those this event
        // is about count.
        if (!touch.isChanged)
            continue;
        // Touch positions are already relative to the canvas, so no corner is subtracted as in
        // Mouse.
        const glm::vec2 at = FromCanvas(static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // Press is told whether the mouse holds pointer 0. A negative result drops the finger,
            // and its later moves and release are then not found below.
            const int pointer = fingers.Press(touch.identifier, mouseDown);
            if (pointer < 0)
                continue;
            pending.push_back(InputEvent{InputEventKind::PointerDown, pointer, at});
            continue;
        }
        const int pointer = fingers.Find(touch.identifier);
        if (pointer < 0)
            continue;
        const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        // The local copy of the id still labels the event, while the id itself is free for the
        // next finger.
        if (up)
            fingers.Release(pointer);
        pending.push_back(
            InputEvent{up ? InputEventKind::PointerUp : InputEventKind::PointerMove, pointer, at});
    }
}

void BrowserInput::Poll(std::uint64_t, std::vector<InputEvent>& events) {
    // Appended in arrival order after what the list already holds, so a press and release between
    // two polls both get through. Clearing prevents a second delivery.
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
}

}  // namespace Engine
