#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "App/GameSession.h"

// Where a screenshot run writes its picture and after how many frames.
struct ScreenshotRequest {
    std::string path;
    int frames = 120;
};

// The window the player asked for.
struct WindowChoice {
    glm::ivec2 size{0, 0};  // pixels; (0, 0): portrait 720 x 1280, scaled down to fit the screen
    bool fullscreen = false;
    bool watch = false;  // content files saved while playing are read again (ContentReloader)
};

// Plays in a window from the loading screen: the player taps with the mouse or a finger (with autoplay the
// bot taps as well) until the window closes or SIGINT/SIGTERM asks to stop; either way the quit
// notifications run and the save is written. With a screenshot request it renders that many frames of
// fixed length in a hidden window and writes the last one. Returns the process exit code.
class WindowedPlay {
public:
    static int Run(const SessionSettings& settings, const WindowChoice& choice = {});
    static int Screenshot(const SessionSettings& settings, const ScreenshotRequest& request,
                          const WindowChoice& choice = {});
};
