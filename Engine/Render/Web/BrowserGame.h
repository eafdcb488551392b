#pragma once
#include <functional>
#include <memory>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Render/FramePacer.h"
#include "Engine/Render/FrameTimes.h"
#include "Engine/Render/Web/BrowserInput.h"

namespace Engine {

class Runtime;
class SceneRenderer;

// A Runtime played on the page's canvas, the browser's counterpart of WindowedGame: a WebGL 2 context on
// the canvas, its touches and mouse as the engine's input, the scene drawn in the Runtime's Render phase.
//   The drawable size follows the canvas's CSS size times the device-pixel ratio, every frame.
//   The page hidden (another tab, the phone's home screen) sends App::Pause(true), shown again
//   App::Pause(false); the page hide (closed, reloaded, left) sends App::Quit(). After either the
//   persist hook runs, so that what the game saved there reaches lasting storage. Silent.
// The caller runs Frame on each animation frame. Make it after the Runtime and before the first scene
// loads; destroy it before the Runtime. One at a time.
class BrowserGame final : public FrameSystem {
public:
    // Throws std::runtime_error when the canvas has no WebGL 2.
    explicit BrowserGame(Runtime& runtime, const char* canvas = "#canvas");
    ~BrowserGame() override;
    BrowserGame(const BrowserGame&) = delete;
    BrowserGame& operator=(const BrowserGame&) = delete;

    // One frame at `now` (seconds): unless paused, one Runtime tick of the time since the last frame,
    // paced as on the desktop, and its picture. False once the page hide has quit the game.
    bool Frame(double now);
    void SetPersist(std::function<void()> hook) { persist = std::move(hook); }

    SceneRenderer& GetRenderer() { return *renderer; }
    BrowserInput& GetInput() { return input; }
    bool Paused() const { return hidden; }
    bool QuitRequested() const { return quitRequested; }
    // Where the last frame's time went.
    const FrameTimes& LastFrameTimes() const { return frameTimes; }

    // The Render phase.
    void Step(float deltaTime) override;

    // From the page's events.
    void SetHidden(bool value);
    void PageHidden();

private:
    void UpdateScreenSize();

    Runtime& runtime;
    const char* canvas;
    int context = 0;
    std::unique_ptr<SceneRenderer> renderer;
    BrowserInput input;
    FramePacer pacer;
    std::function<void()> persist;
    glm::ivec2 drawable{0, 0};
    bool hidden = false;
    bool quitRequested = false;
    FrameTimes frameTimes;
    double drawSeconds = 0.0;  // of the Render phase in the current tick
};

}  // namespace Engine
