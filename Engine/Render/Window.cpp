/*
 * Opens the SDL window and its OpenGL context and wraps the few SDL calls made on them afterwards.
 * The constructor runs video start-up, GL attributes, window, context and swap interval in that
 * order, since each step needs the one before. A failed step undoes the earlier ones and throws
 * with SDL's error text.
 */
#include "Engine/Render/Window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <SDL.h>

namespace Engine {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("Engine::Window: " + what + ": " + SDL_GetError());
}

}  // namespace

glm::ivec2 Window::FitSize(glm::ivec2 usableArea) {
    if (usableArea.x >= ReferenceSize.x && usableArea.y >= ReferenceSize.y)
        return ReferenceSize;
    // The tighter of the two ratios wins. A usable area of 1920 x 1000 gives min(2.67, 0.703), so
    // the height is 900 and the width 900 * 720 / 1280 = 506. The lower bounds of 16 and 9 keep
    // both sides positive for a tiny or empty area.
    const float scale =
        std::min(static_cast<float>(usableArea.x) / static_cast<float>(ReferenceSize.x),
                 0.9f * static_cast<float>(usableArea.y) / static_cast<float>(ReferenceSize.y));
    const int height =
        std::max(16, static_cast<int>(std::floor(static_cast<float>(ReferenceSize.y) * scale)));
    return {std::max(9, height * ReferenceSize.x / ReferenceSize.y), height};
}

Window::Window(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("no display to open a window on");
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene draws into an offscreen target with its own depth and stencil; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    glm::ivec2 size = settings.size;
    if (size.x <= 0 || size.y <= 0) {
        // Starts at the reference size, the fallback when neither display query fills it in.
        SDL_Rect usable{0, 0, ReferenceSize.x, ReferenceSize.y};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            SDL_GetDisplayBounds(0, &usable);
        size = FitSize({usable.w, usable.h});
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                              size.y, flags);
    // The destructor does not run for a constructor that throws, so each failure path releases by
    // hand what was already made.
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot open a window");
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot create an OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. A refusal
    // is ignored: the window works without vsync.
    SetVsync(settings.vsync && settings.fixedDeltaTime <= 0.0f);
}

Window::~Window() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(window);
}

bool Window::IsFullscreen() const {
    // The desktop fullscreen value contains the plain fullscreen bit, so this test is true for
    // either mode.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool value) {
    SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::SetVsync(bool value) {
    if (!value)
        return SDL_GL_SetSwapInterval(0) == 0;
    // -1 asks for adaptive vsync; drivers without it refuse, and plain vsync is tried next.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

}  // namespace Engine
