#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/InputSource.h"
#include "Engine/Render/FingerPointers.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;

namespace Engine {

// Turns the page's touch and mouse events on the canvas into engine input, as the desktop's SdlInput does:
// the mouse is pointer 0 (left button), each finger takes the lowest free pointer id. Positions become
// drawable pixels with the origin at the bottom left. The touch events are taken whole, so the browser
// makes no mouse events of them and does not scroll or zoom the page. Events are kept until the next Poll.
class BrowserInput final : public InputSource {
public:
    // Listens on the canvas named by a CSS selector ("#canvas") until destroyed.
    explicit BrowserInput(const char* canvas);
    ~BrowserInput() override;

    // The canvas's size in CSS pixels and in drawable pixels.
    void SetSizes(glm::vec2 cssSize, glm::ivec2 drawableSize);
    // The point of the canvas (CSS pixels from its top left) that reads as this screen pixel.
    glm::vec2 ToCanvas(glm::vec2 screen) const;

    void Poll(std::uint64_t frame, std::vector<InputEvent>& events) override;

private:
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    void Mouse(int type, const EmscriptenMouseEvent& event);
    void Touch(int type, const EmscriptenTouchEvent& event);
    glm::vec2 FromCanvas(float x, float y) const;

    const char* canvas;
    glm::vec2 cssSize{1.0f};
    glm::vec2 drawableSize{1.0f};
    FingerPointers fingers;
    std::vector<InputEvent> pending;
    bool mouseDown = false;
};

}  // namespace Engine
