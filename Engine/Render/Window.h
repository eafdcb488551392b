#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "Engine/Render/WindowSettings.h"

struct SDL_Window;

namespace Engine {

// The game's SDL window with its OpenGL 3.3 core context, current on the calling thread from construction
// on. One at a time; construction throws std::runtime_error with SDL's reason when there is no display or
// no suitable OpenGL.
class Window {
public:
    // Portrait 9:16 reference size of a phone screen.
    static constexpr glm::ivec2 ReferenceSize{720, 1280};

    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window size for a screen area: the reference size when it fits, else the largest 9:16 size that
    // fits in 90% of its height (room for the title bar) and its width.
    static glm::ivec2 FitSize(glm::ivec2 usableArea);

    // Pixels the context draws into (larger than the window size on high-density screens).
    glm::ivec2 DrawableSize() const;
    // In the window system's units, as mouse positions come.
    glm::ivec2 Size() const;
    std::uint32_t Id() const;

    bool IsFullscreen() const;
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // Swap interval 1 (adaptive where the driver has it) or 0; false when the driver refused.
    bool SetVsync(bool value);

    void Swap();
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace Engine
