/*
 * Replays a session file and turns the result into an exit code. Run reads the file, refuses a
 * stale session, puts the starting save in place and then plays the frames headless or in a
 * window. Both ways of playing return a text that is empty on success and otherwise says why the
 * replay stopped. The save and the hand setting must be in place before the game is built, since
 * it starts from them.
 */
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
#include "App/ReplayFrames.h"
#include "App/SessionFile.h"
#include "App/SessionReplay.h"
#include "App/SessionStart.h"
#include "App/Story.h"
#include "App/WindowModule.h"
#include "Engine/Core/App.h"
#include "Engine/Input/Input.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Ui/HandSwitch.h"

namespace {

// The reason a session cannot be replayed on this build and content; "" when it can.
std::string Staleness(const Session& session) {
    // The version is compared first, so a session that differs in both is reported by its version.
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
    // Three cases: no save in the folder, where the session's save is written if it has one; an
    // equal save, which stays as it is; and another save, or any save when the session began
    // without one, which throws.
    const std::string current = SessionStart::SaveText();
    if (current.empty()) {
        if (!session.save.empty())
            SessionStart::WriteSave(session.save);
        return;
    }
    // Compared as parsed JSON, so spacing and the order of keys do not count as a difference.
    if (session.save.empty() || nlohmann::json::parse(current) != nlohmann::json::parse(session.save))
        throw std::runtime_error(fmt::format(
            "the save in \"{}\" is not the one the session started from; leave out --save-dir to replay on a "
            "save of its own",
            Engine::SaveStore::Directory().string()));
}

// "" when every frame was played; else why the replay stopped.
std::string PlayHeadless(const Session& session) {
    // The game is declared before the replay, so the replay is destroyed first, while the Runtime
    // still exists.
    GameSession game(ReplayFrames::Settings(session));
    SessionReplay replay(session);
    const std::string stop = ReplayFrames::Play(session, replay, [&](float seconds) -> std::string {
        // Other outcomes need no check here: the replay settings keep the run from ending as Done
        // or Stalled.
        if (game.Advance(seconds) == GameSession::Outcome::BrokenContent)
            return "the game cannot start: " + game.Told().ContentProblem();
        return {};
    });
    if (!stop.empty())
        return stop;
    // The recorded end is compared after the quit, so Quit has to come before Ended.
    game.Quit();
    return ReplayFrames::Ended(replay, session);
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
        const std::string stopped = inWindow ? WindowModule::ReplayInWindow(session) : PlayHeadless(session);
        if (stopped.empty())
            return 0;
        std::fprintf(stderr, "zandor: replay of \"%s\": %s\n", file.string().c_str(), stopped.c_str());
        // A replay stopped by SIGTERM, number 15, exits with 143; a divergence or any other stop
        // exits with 1.
        return QuitSignal::Requested() ? 128 + QuitSignal::Number() : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
}
