/*
 * Builds the runtime, window and mouse, then the story and the loading scene, and advances them
 * one frame at a time. The window's frame comes first; the story, notice, reloader, mouse and bot
 * follow in that order. Recording begins before the scene loads and finishes before the bot and
 * story go.
 */
#include "App/WindowedSession.h"

#include <chrono>

#include "App/Autoplay.h"
#include "App/ContentReloader.h"
#include "App/SeedChoice.h"
#include "App/SessionRecorder.h"
#include "App/Story.h"
#include "Engine/Content/Scenes.h"

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WindowedSession::WindowedSession(const SessionSettings& settings, const Engine::WindowSettings& window,
                                 bool watch)
    : runtime(Engine::RuntimeSettings{.seed = settings.seed.value_or(SeedChoice::Replayed),
                                      .backgroundThreads = false}),
      game(runtime, window),
      mouse(game),
      recorder(settings.recorder) {
    // Same fallback as the Runtime's seed above, so the recording starts from the number the run
    // really uses.
    if (recorder)
        recorder->Begin(settings.seed.value_or(SeedChoice::Replayed));
    story = std::make_unique<Story>(settings.story);
    Engine::Scenes::Load("Loading");
    story->Tell("loading screen shown");
    if (settings.autoplay)
        bot = std::make_unique<Autoplay>([this](glm::vec2 screen) { mouse.Tap(screen); });
    if (watch)
        reloader = std::make_unique<ContentReloader>();
}

// The recording's last checksum sees the run as it ended. The bot and the story go first: both hold on to the
// Runtime's input and bus.
WindowedSession::~WindowedSession() {
    if (recorder)
        recorder->Finish();
    bot.reset();
    story.reset();
}

bool WindowedSession::Frame() {
    if (!game.Frame())
        return false;
    if (recorder && game.Paused())
        recorder->Interrupt("the window lost focus or was minimised while recording, which paused the game");
    story->Observe();
    notice.Update();
    if (reloader)
        reloader->Update(SteadySeconds());
    // The bot steps after the mouse, so a tap it makes now comes after this frame's mouse step.
    mouse.Step();
    if (bot)
        bot->Step();
    return true;
}
