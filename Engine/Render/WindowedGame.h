#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Render/FramePacer.h"
#include "Engine/Render/FrameTimes.h"
#include "Engine/Render/SdlInput.h"
#include "Engine/Render/WindowSettings.h"

union SDL_Event;

namespace Engine {

class Runtime;
class SceneRenderer;
class Window;

// A Runtime played in a window: owns the SDL window and its GL context, feeds the window's events to the
// engine's input, draws every frame in the Runtime's Render phase, and runs the frame loop.
//   Sound goes to the default audio device while the window is open (silent where none opens).
//   F11 toggles fullscreen; F3 toggles the debug overlay (debug lines, draw calls, frame time).
//   Focus lost or minimised sends App::Pause(true), and back App::Pause(false); while paused, game time
//   stands still unless the settings say otherwise. Closing the window sends App::Quit() and ends Run.
// Make it after the Runtime and before the first scene loads (the screen size is the window's from then
// on), and destroy it before the Runtime. One at a time.
class WindowedGame final : public FrameSystem {
public:
    // Throws std::runtime_error when no window can be opened (no display, no OpenGL 3.3).
    explicit WindowedGame(Runtime& runtime, WindowSettings settings = {});
    ~WindowedGame() override;
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Frames until the window closes; returns the process exit code (0).
    int Run();
    // One frame: the window's events, then (unless paused) one Runtime tick and its picture on the screen.
    // False once the window has been closed.
    bool Frame();
    // Runs `frames` frames of game time, then writes the last one to `path` as a PNG. Returns 0, or 1 with
    // the reason on stderr when the window closed first or the file cannot be written.
    int SaveScreenshotAfterFrames(int frames, const std::string& path);

    // The duration of the coming frames, as WindowSettings::fixedDeltaTime (a replay sets each frame's).
    void SetFixedDeltaTime(float seconds) { settings.fixedDeltaTime = seconds; }

    Window& GetWindow() { return *window; }
    SceneRenderer& GetRenderer() { return *renderer; }
    SdlInput& GetInput() { return input; }
    bool QuitRequested() const { return quitRequested; }
    bool Paused() const { return !focused || minimised; }
    // Where the last frame's time went.
    const FrameTimes& LastFrameTimes() const { return frameTimes; }

    // The Render phase.
    void Step(float deltaTime) override;

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void UpdatePause(bool wasPaused);
    void RequestQuit();

    Runtime& runtime;
    WindowSettings settings;
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    SdlInput input;
    FramePacer pacer;
    bool focused = true;
    bool minimised = false;
    std::uint64_t ticks = 0;  // frames of game time run by Frame
    FrameTimes frameTimes;
    double drawSeconds = 0.0;  // of the Render phase in the current tick
    bool quitRequested = false;
};

}  // namespace Engine
