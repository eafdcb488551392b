#include "App/ReplayedGame.h"

#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "App/GameSession.h"
#include "App/QuitSignal.h"
#include "App/SessionFile.h"
#include "App/SessionReplay.h"
#include "App/SessionStart.h"
#include "App/Story.h"
#include "App/WindowedSession.h"
#include "Engine/Core/App.h"
#include "Engine/Input/Input.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Ui/HandSwitch.h"

namespace {

// The reason a session cannot be replayed on this build and content; "" when it can.
std::string Staleness(const Session& session) {
    const std::string version = SessionStart::Version();
    if (session.version != version)
        return fmt::format("it was recorded by zandor {}, this is zandor {}", session.version, version);
    const std::string content = SessionStart::Content();
    if (session.content != content)
        return fmt::format("it was recorded on content {}, the content folder now hashes to {}",
                           session.content, content);
    return {};
}

// The session starts from its own save: written into a folder without one, and a folder with another
// save is refused rather than overwritten.
void PrepareSave(const Session& session) {
    const std::string current = SessionStart::SaveText();
    if (current.empty()) {
        if (!session.save.empty())
            SessionStart::WriteSave(session.save);
        return;
    }
    if (session.save.empty() || nlohmann::json::parse(current) != nlohmann::json::parse(session.save))
        throw std::runtime_error(fmt::format(
            "the save in \"{}\" is not the one the session started from; leave out --save-dir to replay on a "
            "save of its own",
            Engine::SaveStore::Directory().string()));
}

SessionSettings ReplaySettings(const Session& session) {
    SessionSettings settings;
    settings.autoplay = false;
    settings.seed = session.seed;
    settings.screenSize = session.screen;
    settings.levels = std::numeric_limits<std::int32_t>::max();
    settings.longestStall = std::numeric_limits<float>::infinity();
    return settings;
}

// Why the replay stops after this frame; "" to go on.
std::string Stopped(const SessionReplay& replay) {
    if (!replay.Divergence().empty())
        return replay.Divergence();
    if (QuitSignal::Requested())
        return fmt::format("stopped by signal {}", QuitSignal::Number());
    return {};
}

// Plays every frame of the session with `frame`, which returns why it could not ("" when it could).
template <class F>
std::string PlayFrames(const Session& session, const SessionReplay& replay, F&& frame) {
    for (const Session::Steps& steps : session.steps) {
        for (std::uint64_t i = 0; i < steps.frames; ++i) {
            if (std::string stop = frame(steps.seconds); !stop.empty())
                return stop;
            if (std::string stop = Stopped(replay); !stop.empty())
                return stop;
        }
    }
    return {};
}

// After the last frame, once the game has quit: "" when the end matched too.
std::string Ended(SessionReplay& replay, const Session& session) {
    replay.Finish();
    if (!replay.Divergence().empty())
        return replay.Divergence();
    std::printf("replay matched: %llu frames, %zu checks and the end\n",
                static_cast<unsigned long long>(session.frames), replay.ChecksMatched());
    return {};
}

// "" when every frame was played; else why the replay stopped.
std::string PlayHeadless(const Session& session) {
    GameSession game(ReplaySettings(session));
    SessionReplay replay(session);
    const std::string stop = PlayFrames(session, replay, [&](float seconds) -> std::string {
        if (game.Advance(seconds) == GameSession::Outcome::BrokenContent)
            return "the game cannot start: " + game.Told().ContentProblem();
        return {};
    });
    if (!stop.empty())
        return stop;
    game.Quit();
    return Ended(replay, session);
}

std::string PlayInWindow(const Session& session) {
    Engine::WindowSettings window;
    window.size = session.screen;
    // Every Frame runs one tick of the length it is given, focused or not.
    window.runWhilePaused = true;
    window.fixedDeltaTime = session.steps.empty() ? 1.0f / 60.0f : session.steps.front().seconds;
    WindowedSession game(ReplaySettings(session), window);
    if (Engine::App::ScreenSize() != session.screen)
        return fmt::format(
            "the window opened at {}x{} pixels, the session was recorded at {}x{}; replay it with "
            "--headless",
            Engine::App::ScreenSize().x, Engine::App::ScreenSize().y, session.screen.x, session.screen.y);
    // The player's mouse would add to what was recorded.
    Engine::Input::RemoveSource(game.Game().GetInput());
    SessionReplay replay(session);
    const std::string stop = PlayFrames(session, replay, [&](float seconds) -> std::string {
        game.Game().SetFixedDeltaTime(seconds);
        if (!game.Frame())
            return fmt::format("the window closed at frame {} of {}", game.Runtime().FrameCount(),
                               session.frames);
        return {};
    });
    if (!stop.empty())
        return stop;
    Engine::App::Quit();
    return Ended(replay, session);
}

}  // namespace

int ReplayedGame::Run() {
    try {
        const Session session = SessionFile::Read(file);
        if (const std::string stale = Staleness(session); !stale.empty()) {
            std::fprintf(stderr, "zandor: the session \"%s\" is stale: %s; record it again with: %s\n",
                         file.string().c_str(), stale.c_str(), session.rerecord.c_str());
            return 1;
        }
        PrepareSave(session);
        Velnor::Zandor::Ui::HandSwitch::SetShownAtStart(session.hand);
        const std::string stopped = inWindow ? PlayInWindow(session) : PlayHeadless(session);
        if (stopped.empty())
            return 0;
        std::fprintf(stderr, "zandor: replay of \"%s\": %s\n", file.string().c_str(), stopped.c_str());
        return QuitSignal::Requested() ? 128 + QuitSignal::Number() : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
}
