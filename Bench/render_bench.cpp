/*
 * Measures how long the windowed game takes per frame, in a hidden window, with the time split
 * into simulation and drawing. One benchmark draws a hand-built scene whose row of dice and
 * targets grows with its argument; the other runs a full game session until its first level is
 * done. Both advance the game by the same fixed step per frame and read the split from the frame
 * just run. Without a display they skip before any window is created.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "App/Story.h"
#include "App/WindowedSession.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Window.h"
#include "Engine/Render/WindowedGame.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/ZandorLayer.h"
#include "Tests/Support/TempFolder.h"

// Run under a display, e.g. Tools/with-display build/<dir>/Bench/render_bench (Xvfb, software OpenGL).
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A level as the game shows it at 720 x 1280: a row of dice, as many outlined cloth targets with health
// numbers, an enemy in cloth with a metal gun, a coin sparkle, and the in-game canvas seen by its own camera;
// everything but the floor casts a soft shadow.
struct Level {
    // Must stay declared before game, which is built on this runtime: members are destroyed in
    // reverse order, so the game goes first.
    std::unique_ptr<Engine::Runtime> runtime =
        std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{.backgroundThreads = false});
    std::unique_ptr<Engine::WindowedGame> game;

    // The position is set on the object as a whole but the scale is local, so a child's scale is
    // multiplied by its parent's: the enemy's sphere, 0.7 under (0.8, 0.5, 0.8), comes out as
    // (0.56, 0.35, 0.56).
    Engine::MeshRenderer& Mesh(Engine::PrimitiveType primitive, const glm::vec3& position,
                               const glm::vec4& color, const glm::vec3& scale,
                               Engine::Transform* parent = nullptr) {
        Engine::SceneObject& object = runtime->CreateObject("Mesh", parent);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetPrimitive(primitive);
        renderer.SetColor(color);
        return renderer;
    }

    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its full size. The position is an offset from that point: anchor (0.5, 1) with y =
    // -60 lies 60 below the middle of the parent's top edge.
    Engine::UiRect& Rect(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        auto& rect = runtime->CreateObject("Rect", &parent).AddComponent<Engine::UiRect>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // Adds the label to the object it is given, so it serves both plain objects in the level and
    // rects on the canvas. The size is in the units of that place: 0.35 beside a target, 64 on the
    // canvas.
    void Text(Engine::Transform& on, const std::string& text, float size) {
        auto& label = on.sceneObject().AddComponent<Engine::Label>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor(glm::vec4(1.0f));
    }

    explicit Level(int count) {
        Engine::WindowSettings settings;
        settings.size = Engine::Window::ReferenceSize;
        settings.hidden = true;
        // Game time moves by 1/60 s per frame however long the frame really took, so a slow
        // machine simulates the same steps as a fast one.
        settings.fixedDeltaTime = kFrame;
        settings.runWhilePaused = true;
        game = std::make_unique<Engine::WindowedGame>(*runtime, settings);

        Engine::SceneObject& cameraObject = runtime->CreateObject("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 5.0f, -9.0f});
        cameraObject.transform().LookAt({0.0f, 0.5f, 2.0f});
        cameraObject.AddComponent<Engine::Camera>().SetMain(true);
        Mesh(Engine::PrimitiveType::Plane, {0.0f, 0.0f, 2.0f}, {0.5f, 0.55f, 0.5f, 1.0f}, glm::vec3(1.0f));

        for (int i = 0; i < count; ++i) {
            // Centers the row on x = 0 with 0.7 between neighbours: three stand at -0.7, 0 and
            // 0.7, and twelve reach from -3.85 to 3.85.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 0.7f;
            Mesh(Engine::PrimitiveType::Box, {x, 0.3f, -3.0f}, {0.25f, 0.45f, 0.9f, 1.0f}, glm::vec3(0.6f))
                .SetCastsShadow(true);
            auto& target = Mesh(Engine::PrimitiveType::Capsule, {x, 0.6f, 2.0f}, {0.8f, 0.7f, 0.6f, 1.0f},
                                {0.4f, 0.3f, 0.4f});
            target.SetSurface(Engine::Surface::Cloth);
            target.SetCastsShadow(true);
            auto& outline = target.sceneObject().AddComponent<Engine::Outline>();
            outline.SetBackEnabled(false);
            outline.SetFrontColor({1.0f, 0.0f, 0.0f, 1.0f});
            // Each target has an outline component of its own, so the number of outlines grows
            // with the count.
            outline.AddRenderersInHierarchy(target.sceneObject());
            Engine::SceneObject& health = runtime->CreateObject("Health");
            health.transform().SetPosition({x, 1.4f, 2.0f});
            // Takes the camera's rotation so that the number is seen straight on, which needs the
            // camera to have been aimed before this loop.
            health.transform().SetRotation(cameraObject.transform().Rotation());
            // Gives each target a different text: 100, 99, 98 and so on, down to 89 for twelve.
            Text(health.transform(), std::to_string(100 - i), 0.35f);
        }
        auto& enemy = Mesh(Engine::PrimitiveType::Capsule, {0.0f, 1.0f, 5.0f}, {0.7f, 0.3f, 0.3f, 1.0f},
                           {0.8f, 0.5f, 0.8f});
        enemy.SetSurface(Engine::Surface::Cloth);
        enemy.SetCastsShadow(true);
        Mesh(Engine::PrimitiveType::Sphere, {0.0f, 2.0f, 5.0f}, {0.9f, 0.75f, 0.6f, 1.0f}, glm::vec3(0.7f),
             &enemy.transform());
        Mesh(Engine::PrimitiveType::Cylinder, {0.6f, 1.2f, 4.6f}, {0.2f, 0.2f, 0.2f, 1.0f},
             {0.1f, 0.3f, 0.1f}, &enemy.transform())
            .SetSurface(Engine::Surface::Metal);
        Mesh(Engine::PrimitiveType::Cylinder, {-2.0f, 0.6f, 4.0f}, {0.55f, 0.35f, 0.2f, 1.0f},
             {0.8f, 0.6f, 0.8f})
            .SetSurface(Engine::Surface::Wood);
        // Comes after the sphere and the gun are parented to the enemy, so that the hierarchy it
        // collects from already holds them.
        auto& enemyOutline = enemy.sceneObject().AddComponent<Engine::Outline>();
        enemyOutline.SetFrontColor({1.0f, 0.5f, 0.0f, 1.0f});
        enemyOutline.AddRenderersInHierarchy(enemy.sceneObject());

        // Created inactive and switched on only after the settings below, so that the particle
        // system does not start with its defaults.
        Engine::SceneObject& sparkle = runtime->CreateObject("Sparkle", nullptr, false);
        sparkle.transform().SetPosition({-2.0f, 1.5f, 1.0f});
        auto& particles = sparkle.AddComponent<Engine::ParticleSystem>();
        particles.SetStartSize(0.15f);
        particles.SetStartSpeed(1.0f);
        // At 40 particles a second living 1.5 s, about 60 are alive once the system has settled.
        // That takes 90 frames, which the 120 frames at the end of this constructor cover.
        particles.SetRateOverTime(40.0f);
        particles.SetStartLifetime(1.5f);
        particles.SetStartColor({1.0f, 0.85f, 0.2f, 1.0f});
        sparkle.SetActive(true);

        Engine::SceneObject& uiCamera = runtime->CreateObject("UiCamera");
        // Far above the level, so the canvas, held 10 in front of this camera, stays clear of the
        // level's own objects.
        uiCamera.transform().SetPosition({0.0f, 1000.0f, 0.0f});
        auto& camera = uiCamera.AddComponent<Engine::Camera>();
        // Inactive until its mode, camera and distance are set, in the same way as the sparkle.
        Engine::SceneObject& canvasObject = runtime->CreateObject("UiCanvas", nullptr, false);
        auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
        canvas.SetMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        canvas.SetPlaneDistance(10.0f);
        canvasObject.SetActive(true);
        Engine::Transform& root = canvasObject.transform();
        Rect(root, {0.5f, 1.0f}, {0.0f, -60.0f}, {680.0f, 100.0f})
            .sceneObject()
            .AddComponent<Engine::Image>()
            .SetColor({0.1f, 0.1f, 0.15f, 0.8f});
        Text(Rect(root, {0.5f, 1.0f}, {0.0f, -60.0f}, {660.0f, 100.0f}).transform(), "Level 3", 64.0f);
        // Anchored to the top right corner, with negative offsets leading left and down into the
        // screen. Its icon and number are anchored to the counter itself, so they move along with
        // it.
        Engine::UiRect& counter = Rect(root, {1.0f, 1.0f}, {-170.0f, -200.0f}, {300.0f, 110.0f});
        counter.sceneObject().AddComponent<Engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.5f});
        Rect(counter.transform(), {0.0f, 0.5f}, {60.0f, 0.0f}, {80.0f, 80.0f})
            .sceneObject()
            .AddComponent<Engine::Image>()
            .SetColor({0.95f, 0.8f, 0.3f, 1.0f});
        Text(Rect(counter.transform(), {0.5f, 0.5f}, {55.0f, 0.0f}, {170.0f, 110.0f}).transform(), "1250",
             64.0f);
        auto& bar = Rect(root, {0.5f, 0.0f}, {0.0f, 80.0f}, {500.0f, 40.0f})
                        .sceneObject()
                        .AddComponent<Engine::Image>();
        bar.SetColor({0.3f, 0.9f, 0.5f, 1.0f});
        bar.SetFillAmount(0.6f);
        Text(Rect(root, {0.5f, 0.0f}, {0.0f, 200.0f}, {500.0f, 120.0f}).transform(), "Tap the die to roll it",
             44.0f);

        // Past the first uploads and the particles' build-up.
        for (int i = 0; i < 120; ++i)
            game->Frame();
    }
};

// An empty DISPLAY counts as none, just like an unset one. Only the variable is looked at; no
// connection is tried.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The shipped level scaled down to a row of `count` dice and targets: frames at rest, split in two, with the
// draw calls that must not grow with the count.
void Frame(benchmark::State& state) {
    // Has to come before the Level, whose constructor creates the window.
    if (!HasDisplay()) {
        state.SkipWithError("no display; run under Tools/with-display");
        return;
    }
    // Built outside the timed loop, so the window, the scene and the 120 warm-up frames are not in
    // the result.
    Level level(static_cast<int>(state.range(0)));
    Engine::WindowedGame& game = *level.game;
    double simulation = 0.0, drawing = 0.0;
    for (auto _ : state) {
        game.Frame();
        simulation += game.LastFrameTimes().simulation;
        drawing += game.LastFrameTimes().drawing;
    }
    const auto frames = static_cast<double>(state.iterations());
    // The times are summed in seconds and shown as milliseconds per frame: 0.5 s over 100 frames
    // gives 5.
    state.counters["simulation_ms"] = simulation * 1000.0 / frames;
    state.counters["drawing_ms"] = drawing * 1000.0 / frames;
    // Read once, from the last frame, which can stand for the others because the scene is at rest.
    state.counters["draw_calls"] = game.GetRenderer().DrawCalls();
}
// The count doubles from run to run, so draw calls that depend on it show up as a rise between the
// rows. Real time is the wall clock, which also takes in waiting and work done on other threads.
BENCHMARK(Frame)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level 1 of the shipped game at 720 x 1280, played by the bot with the mouse from the loading screen to the
// level's end: the frames' time split in two, on average and at the slowest, and the most draw calls.
void ShippedLevelOne(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display; run under Tools/with-display");
        return;
    }
    Velnor::Zandor::RegisterLayer();
    const std::filesystem::path saveDir = Testing::MakeTempFolder("zandor-render-bench");
    // Sends the game's saves to a temporary folder, so that the benchmark neither reads nor
    // changes a player's own.
    Engine::SaveStore::SetDirectory(saveDir);
    Engine::WindowSettings window;
    window.size = Engine::Window::ReferenceSize;
    window.hidden = true;
    window.fixedDeltaTime = kFrame;
    window.runWhilePaused = true;
    // These totals run on across the iterations; only the session is new each time.
    double simulation = 0.0, drawing = 0.0, slowestSimulation = 0.0, slowestDrawing = 0.0;
    std::int64_t frames = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        // Each play-through has to start without the progress saved by the one before, so the
        // folder goes before the session is created.
        std::filesystem::remove_all(saveDir);
        WindowedSession session(SessionSettings{.story = nullptr}, window);
        // The level check comes first, so no further frame runs once the level is done. A false
        // result from Frame() ends the loop as well, and that last frame is not counted.
        while (session.Told().LevelsDone() == 0 && session.Frame()) {
            const Engine::FrameTimes& times = session.Game().LastFrameTimes();
            simulation += times.simulation;
            drawing += times.drawing;
            slowestSimulation = std::max(slowestSimulation, static_cast<double>(times.simulation));
            slowestDrawing = std::max(slowestDrawing, static_cast<double>(times.drawing));
            drawCalls = std::max(drawCalls, session.Game().GetRenderer().DrawCalls());
            ++frames;
        }
    }
    // Frames are averaged per play-through, while the two times below are divided by the frames of
    // all play-throughs together. If two runs take 3,000 frames each, this shows 3,000 and the
    // times are divided by 6,000.
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["simulation_ms"] = simulation * 1000.0 / static_cast<double>(frames);
    state.counters["drawing_ms"] = drawing * 1000.0 / static_cast<double>(frames);
    // The worst single frame of all play-throughs, not an average. The slowest simulation and the
    // slowest drawing may come from different frames.
    state.counters["slowest_simulation_ms"] = slowestSimulation * 1000.0;
    state.counters["slowest_drawing_ms"] = slowestDrawing * 1000.0;
    state.counters["most_draw_calls"] = drawCalls;
    // Points the save store away from the folder before the folder is deleted.
    Engine::SaveStore::SetDirectory({});
    std::filesystem::remove_all(saveDir);
}
// One iteration is a whole play-through, so the number is fixed at two instead of being left to
// the library to choose.
BENCHMARK(ShippedLevelOne)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
