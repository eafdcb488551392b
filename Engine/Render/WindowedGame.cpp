/*
 * Runs the frame loop that ties a Runtime to a window. Frame drains SDL's events, waits for the
 * pacer, ticks the Runtime and shows the result; the tick calls back into Step, which draws the
 * scene. Events change the focus, minimised and quit flags, and those decide whether the next
 * Frame ticks, idles or ends the loop. Run and SaveScreenshotAfterFrames both do no more than
 * repeat Frame.
 */
#include "Engine/Render/WindowedGame.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

#include <SDL.h>

#include "Engine/Audio/AudioService.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/SdlAudioOutput.h"
#include "Engine/Render/Window.h"

namespace Engine {
namespace {

// How long a paused game sleeps waiting for the window's events.
constexpr int kPausedWaitMilliseconds = 100;

// Seconds on a clock that never runs backwards; only differences between two readings mean
// anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WindowedGame::WindowedGame(Runtime& gameRuntime, WindowSettings windowSettings)
    : runtime(gameRuntime), settings(std::move(windowSettings)) {
    // The window comes first because it makes the GL context current for the renderer. The members
    // are declared in the same order, so the renderer is destroyed while the context still exists.
    window = std::make_unique<Window>(settings);
    renderer = std::make_unique<SceneRenderer>(
        SceneRenderer::Settings{settings.samples, settings.background, settings.fontPath});
    UpdateScreenSize();
    Input::AddSource(input);
    runtime.AddSystem(FramePhase::Render, *this);
    if (settings.sound)
        runtime.Service<AudioService>().SetOutput(SdlAudioOutput::Open());
}

// The input source takes itself off the Runtime's input as it goes; the sound goes with the window.
WindowedGame::~WindowedGame() {
    // Compares addresses only: unless this Runtime is still the current one, the reference is not
    // used and there is nothing to unregister from.
    if (Runtime::TryCurrent() != &runtime)
        return;
    runtime.RemoveSystem(FramePhase::Render, *this);
    if (settings.sound)
        runtime.Service<AudioService>().SetOutput(nullptr);
}

void WindowedGame::UpdateScreenSize() {
    const glm::ivec2 drawable = window->DrawableSize();
    input.SetWindowSizes(window->Size(), drawable);
    // A drawable size with a zero side is not passed on, so the game keeps the last usable screen
    // size.
    if (drawable.x > 0 && drawable.y > 0)
        App::SetScreenSize(drawable);
}

// Acts only on a change of the combined state. Losing focus and then being minimised sends one
// App::Pause(true), and the game resumes only when both conditions have cleared. Callers must read
// wasPaused before they touch either flag.
void WindowedGame::UpdatePause(bool wasPaused) {
    const bool paused = Paused();
    if (paused == wasPaused)
        return;
    // Key-up events may go to another window while this one lacks focus, which would leave keys
    // held down.
    if (paused)
        input.ReleaseKeys();
    App::Pause(paused);
    // Makes the pacer start afresh, so that the time spent paused is not taken for one long frame.
    pacer.Reset();
}

// SDL can report both a window close and SDL_QUIT for the same action; the flag lets App::Quit run
// once.
void WindowedGame::RequestQuit() {
    if (quitRequested)
        return;
    quitRequested = true;
    App::Quit();
}

void WindowedGame::HandleWindowEvent(const SDL_Event& event) {
    const bool wasPaused = Paused();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // A running game shows a new frame soon anyway; a paused one shows its last again.
            if (Paused() && !settings.runWhilePaused) {
                renderer->Present(window->DrawableSize());
                window->Swap();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            RequestQuit();
            break;
        default:
            break;
    }
    UpdatePause(wasPaused);
}

void WindowedGame::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            RequestQuit();
            return;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            return;
        case SDL_KEYDOWN:
            // Testing repeat makes a held key toggle once instead of flickering.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                window->ToggleFullscreen();
                UpdateScreenSize();
                return;
            }
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F3) {
                renderer->SetDebugOverlay(!renderer->DebugOverlay());
                return;
            }
            break;
        default:
            break;
    }
    input.Handle(event);
}

bool WindowedGame::Frame() {
    SDL_Event event;
    while (!quitRequested && SDL_PollEvent(&event))
        HandleEvent(event);
    if (quitRequested)
        return false;

    // Sleeps in the event wait instead of spinning. The wait takes the event off the queue, so it
    // must be handled here. No tick is counted on this path.
    if (Paused() && !settings.runWhilePaused) {
        if (SDL_WaitEventTimeout(&event, kPausedWaitMilliseconds) != 0)
            HandleEvent(event);
        return !quitRequested;
    }

    float deltaTime = settings.fixedDeltaTime;
    if (deltaTime <= 0.0f) {
        pacer.SetTargetFrameRate(App::TargetFrameRate());
        const double now = Now();
        const double begin = pacer.NextFrameStart(now);
        if (begin > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(begin - now));
        // Reads the clock again, because a sleep can last longer than asked.
        deltaTime = pacer.BeginFrame(Now());
    }
    const double start = Now();
    // Step adds to this during the tick, so it must be cleared first.
    drawSeconds = 0.0;
    runtime.Tick(deltaTime);
    ++ticks;
    const double ticked = Now();
    renderer->Present(window->DrawableSize());
    window->Swap();
    // Drawing happens inside the tick, so it is moved from one figure to the other. With a 10 ms
    // tick, 6 ms of it in Step, and 2 ms for Present and Swap, simulation is 4 ms and drawing 8
    // ms. Any wait for vsync in Swap counts as drawing.
    frameTimes.simulation = static_cast<float>(ticked - start - drawSeconds);
    frameTimes.drawing = static_cast<float>(drawSeconds + (Now() - ticked));
    renderer->SetFrameTimes(frameTimes);
    return !quitRequested;
}

// Called by runtime.Tick within Frame; the frame's duration is not needed for drawing.
void WindowedGame::Step(float) {
    const double start = Now();
    renderer->Draw(runtime, window->DrawableSize());
    drawSeconds += Now() - start;
}

int WindowedGame::Run() {
    while (Frame()) {
    }
    return 0;
}

int WindowedGame::SaveScreenshotAfterFrames(int frames, const std::string& path) {
    // Frames of game time: a paused game does not bring the screenshot closer.
    const std::uint64_t end = ticks + static_cast<std::uint64_t>(frames > 0 ? frames : 0);
    while (ticks < end) {
        if (!Frame()) {
            // With 3 frames asked for and 2 still to go, this reports 1 of 3.
            std::fprintf(stderr, "zandor: the window closed after %d of %d frames; no screenshot\n",
                         frames - static_cast<int>(end - ticks), frames);
            return 1;
        }
    }
    try {
        renderer->Screenshot(path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace Engine
