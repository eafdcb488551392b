#pragma once
#include <string>

#include "App/SessionFile.h"
#include "App/WindowedPlay.h"

// The executable's way to a window. The window, the renderer, sound and their libraries (SDL2, X11,
// OpenGL, the audio stack: dozens of shared libraries) live in a module beside the executable that is
// loaded only when a window opens, so that a headless run starts without loading any of them.
class WindowModule {
public:
    static bool DisplayAvailable();
    // As WindowedPlay::Run and WindowedPlay::Screenshot; exit code 1 with a message when the module
    // cannot be loaded.
    static int Run(const SessionSettings& settings, const WindowChoice& choice);
    static int Screenshot(const SessionSettings& settings, const ScreenshotRequest& request,
                          const WindowChoice& choice);
    // As ReplayedWindow::Play; throws std::runtime_error when the module cannot be loaded or no window opens.
    static std::string ReplayInWindow(const Session& session);
};

// The module's entry points, looked up by these names.
extern "C" {
int ZandorWindowedRun(const SessionSettings* settings, const WindowChoice* choice);
int ZandorWindowedScreenshot(const SessionSettings* settings, const ScreenshotRequest* request,
                             const WindowChoice* choice);
// 0 with why the replay stopped ("" when it matched) in *told; 1 with the error in *told.
int ZandorReplayInWindow(const Session* session, std::string* told);
}
