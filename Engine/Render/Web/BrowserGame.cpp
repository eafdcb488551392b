/*
 * Runs the game inside a browser page. The constructor makes the WebGL context, then the renderer,
 * and registers the object for the Render phase. Each Frame call updates the sizes and ticks the
 * Runtime, which calls back into Step to draw the scene; Frame then presents the picture. Page
 * events arrive through free functions that find the game by a global pointer.
 */
#include "Engine/Render/Web/BrowserGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Core/App.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/SceneRenderer.h"

namespace {

// Set last in the constructor and cleared first in the destructor. The pagehide listener is never
// removed, so the callbacks must check for null.
Engine::BrowserGame* current = nullptr;

int OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (current)
        current->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

// Called by the page's pagehide listener; emscripten has no callback of its own for that event.
extern "C" EMSCRIPTEN_KEEPALIVE void ZandorPageHidden() {
    if (current)
        current->PageHidden();
}

EM_JS(void, ListenForPageHide, (), {
    window.addEventListener(
        'pagehide', function() { _ZandorPageHidden(); });
});

namespace Engine {

BrowserGame::BrowserGame(Runtime& gameRuntime, const char* canvasSelector)
    : runtime(gameRuntime), canvas(canvasSelector), input(canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The scene is drawn offscreen with its own depth, stencil and samples, then copied to the canvas.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    context = emscripten_webgl_create_context(canvas, &attributes);
    // Emscripten reports failure as zero or a negative handle.
    if (context <= 0)
        throw std::runtime_error("the canvas \"" + std::string(canvas) +
                                 "\" has no WebGL 2; open the page in a browser with WebGL 2 switched on");
    // The renderer's GL calls go to the current context, so this must come before it is made.
    emscripten_webgl_make_context_current(context);
    renderer = std::make_unique<SceneRenderer>(SceneRenderer::Settings{});
    UpdateScreenSize();
    Input::AddSource(input);
    runtime.AddSystem(FramePhase::Render, *this);
    current = this;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
    // One listener serves every later BrowserGame, since it goes through the global pointer;
    // adding it again would report each page hide twice.
    static bool listening = false;
    if (!listening)
        ListenForPageHide();
    listening = true;
}

BrowserGame::~BrowserGame() {
    current = nullptr;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (Runtime::TryCurrent() == &runtime)
        runtime.RemoveSystem(FramePhase::Render, *this);
    // The renderer goes while the context it drew with still exists.
    renderer.reset();
    emscripten_webgl_destroy_context(context);
}

void BrowserGame::UpdateScreenSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A CSS width of 412 at a ratio of 2.625 is 1081.5, rounded to 1082 pixels.
    const glm::ivec2 size{static_cast<int>(std::lround(cssWidth * ratio)),
                          static_cast<int>(std::lround(cssHeight * ratio))};
    // Input gets the sizes even when the drawable is unchanged, as the CSS size can change alone.
    // An empty canvas keeps the last drawable size.
    input.SetSizes(glm::vec2(cssWidth, cssHeight), size);
    if (size == drawable || size.x <= 0 || size.y <= 0)
        return;
    drawable = size;
    emscripten_set_canvas_element_size(canvas, size.x, size.y);
    App::SetScreenSize(size);
}

void BrowserGame::SetHidden(bool value) {
    if (value == hidden || quitRequested)
        return;
    hidden = value;
    App::Pause(hidden);
    pacer.Reset();
    if (hidden && persist)
        persist();
}

void BrowserGame::PageHidden() {
    if (quitRequested)
        return;
    // Set before the calls below, so a second page hide or a later visibility change does nothing.
    quitRequested = true;
    App::Quit();
    if (persist)
        persist();
}

bool BrowserGame::Frame(double now) {
    if (quitRequested)
        return false;
    if (hidden)
        return true;
    UpdateScreenSize();
    pacer.SetTargetFrameRate(0);
    const float deltaTime = pacer.BeginFrame(now);
    const double start = emscripten_get_now() / 1000.0;
    drawSeconds = 0.0;
    runtime.Tick(deltaTime);
    const double ticked = emscripten_get_now() / 1000.0;
    renderer->Present(drawable);
    const double presented = emscripten_get_now() / 1000.0;
    // Step draws inside Tick, so its time is moved from simulation to drawing. A 10 ms tick with 4
    // ms in Step and a 1 ms Present counts as 6 ms and 5 ms.
    frameTimes.simulation = static_cast<float>(ticked - start - drawSeconds);
    frameTimes.drawing = static_cast<float>(drawSeconds + (presented - ticked));
    renderer->SetFrameTimes(frameTimes);
    return true;
}

void BrowserGame::Step(float) {
    const double start = emscripten_get_now() / 1000.0;
    renderer->Draw(runtime, drawable);
    // Added up, not assigned, so several steps in one tick all count; Frame resets it.
    drawSeconds += emscripten_get_now() / 1000.0 - start;
}

}  // namespace Engine
