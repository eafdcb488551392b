#include "App/WindowedPlay.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "App/Autoplay.h"
#include "App/QuitSignal.h"
#include "App/Story.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/App.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/WindowedGame.h"

namespace {

struct Session {
    explicit Session(const SessionSettings& settings, const Engine::WindowSettings& window)
        : runtime(Engine::RuntimeSettings{.seed = settings.seed, .backgroundThreads = false}),
          game(runtime, window) {
        story = std::make_unique<Story>(settings.story);
        Engine::Scenes::Load("Loading");
        story->Tell("loading screen shown");
        if (settings.autoplay)
            bot = std::make_unique<Autoplay>();
    }
    // The bot and the story go first: both hold on to the Runtime's input and bus.
    ~Session() {
        bot.reset();
        story.reset();
    }

    bool Frame() {
        if (!game.Frame())
            return false;
        story->Observe();
        if (bot)
            bot->Step();
        return true;
    }

    Engine::Runtime runtime;
    Engine::WindowedGame game;
    std::unique_ptr<Story> story;
    std::unique_ptr<Autoplay> bot;
};

}  // namespace

bool WindowedPlay::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int WindowedPlay::Run(const SessionSettings& settings) {
    try {
        Session session(settings, Engine::WindowSettings{});
        while (session.Frame()) {
            if (QuitSignal::Requested()) {
                Engine::App::Quit();
                std::fprintf(stderr, "zandor: stopped by signal %d\n", QuitSignal::Number());
                return 128 + QuitSignal::Number();
            }
        }
        session.story->ReportSave();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot play in a window: %s\n", error.what());
        return 1;
    }
}

int WindowedPlay::Screenshot(const SessionSettings& settings, const ScreenshotRequest& request) {
    try {
        Engine::WindowSettings window;
        window.hidden = true;
        window.fixedDeltaTime = settings.frameSeconds;
        window.runWhilePaused = true;
        Session session(settings, window);
        for (int frame = 0; frame < request.frames; ++frame) {
            if (!session.Frame()) {
                std::fprintf(stderr, "zandor: the window closed before frame %d\n", frame + 1);
                return 1;
            }
        }
        session.game.GetRenderer().Screenshot(request.path);
        std::printf("screenshot of frame %d written to %s\n", request.frames, request.path.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot take the screenshot: %s\n", error.what());
        return 1;
    }
}
