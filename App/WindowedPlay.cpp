/*
 * Drives a WindowedSession frame by frame and turns the way it ended into a process exit code and
 * a line of text. Play loops until the window closes, the level target is met or a signal arrives;
 * a screenshot loops for a set number of frames. Standard exceptions from setup or play are caught
 * and become exit code 1.
 */
#include "App/WindowedPlay.h"

#include <cstdio>
#include <exception>

#include "App/QuitSignal.h"
#include "App/SeedChoice.h"
#include "App/Story.h"
#include "App/WindowedSession.h"
#include "Engine/Core/App.h"
#include "Engine/Render/SceneRenderer.h"

namespace {

// The loading screen has shown the problem for as long as the window was open; the run still failed.
bool BrokenContent(WindowedSession& session) {
    const std::string& problem = session.Told().ContentProblem();
    if (!problem.empty())
        std::fprintf(stderr, "zandor: the game cannot start: %s\n", problem.c_str());
    return !problem.empty();
}

}  // namespace

int WindowedPlay::Run(const SessionSettings& settings, const WindowChoice& choice) {
    try {
        SessionSettings played = settings;
        // settings is const, so the chosen seed goes into a copy, and the session is built from
        // that copy.
        played.seed = SeedChoice::Pick(settings.seed, !settings.autoplay, SeedChoice::ClockReading());
        if (!settings.seed) {
            const unsigned long long seed = *played.seed;
            std::printf("seed %llu (--seed %llu plays these numbers again)\n", seed, seed);
        }
        Engine::WindowSettings window;
        window.size = choice.size;
        window.fullscreen = choice.fullscreen;
        WindowedSession session(played, window, choice.watch);
        while (session.Frame()) {
            // Checked before the signal, so a run that has reached its level target leaves by the
            // normal path and still has its content and save checked below.
            if (settings.windowEndsAfterLevels && session.Told().LevelsDone() >= settings.levels) {
                Engine::App::Quit();
                break;
            }
            if (QuitSignal::Requested()) {
                Engine::App::Quit();
                std::fprintf(stderr, "zandor: stopped by signal %d\n", QuitSignal::Number());
                // Follows the shell convention for signals: SIGINT, number 2, gives 130.
                return 128 + QuitSignal::Number();
            }
        }
        if (BrokenContent(session))
            return 1;
        if (!session.Told().ReportSave()) {
            std::fprintf(stderr, "zandor: the progress could not be saved; see the error above\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot play in a window: %s\n", error.what());
        return 1;
    }
}

int WindowedPlay::Screenshot(const SessionSettings& settings, const ScreenshotRequest& request,
                             const WindowChoice& choice) {
    try {
        Engine::WindowSettings window;
        window.size = choice.size;
        window.hidden = true;
        // A fixed step ties game time to the frame count: at 1/60 s, 120 frames are 2 s of play
        // however long rendering takes.
        window.fixedDeltaTime = settings.frameSeconds;
        window.runWhilePaused = true;
        WindowedSession session(settings, window);
        for (int frame = 0; frame < request.frames; ++frame) {
            if (!session.Frame()) {
                std::fprintf(stderr, "zandor: the window closed before frame %d\n", frame + 1);
                return 1;
            }
        }
        session.Game().GetRenderer().Screenshot(request.path);
        std::printf("screenshot of frame %d written to %s\n", request.frames, request.path.c_str());
        // Checked after the picture is written, so a run with broken content keeps its screenshot
        // and still returns 1.
        return BrokenContent(session) ? 1 : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot take the screenshot: %s\n", error.what());
        return 1;
    }
}
