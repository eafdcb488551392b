/*
 * Runs one game frame by frame and decides when it is over. The constructor brings up the Runtime,
 * then the recorder, the story and the bot. Advance ticks the Runtime, lets the story observe the
 * result and judges the run by what the story has told, and Quit ends the game and remembers
 * whether the save succeeded.
 */
#include "App/GameSession.h"

#include <fmt/format.h>

#include "App/SeedChoice.h"
#include "App/SessionRecorder.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Objects.h"
#include "Scripts/SaveGameManager.h"

GameSession::GameSession(SessionSettings settings)
    : settings(settings),
      runtime(std::make_unique<Engine::Runtime>(
          Engine::RuntimeSettings{.seed = settings.seed.value_or(SeedChoice::Replayed),
                                  .screenSize = settings.screenSize,
                                  .backgroundThreads = false})) {
    // The recorder gets the same seed as the Runtime, including the fallback, so the recording
    // names the seed really used.
    if (settings.recorder)
        settings.recorder->Begin(settings.seed.value_or(SeedChoice::Replayed));
    story = std::make_unique<Story>(settings.story);
    Engine::Scenes::Load("Loading");
    story->Tell("loading screen shown");
    if (settings.autoplay)
        bot = std::make_unique<Autoplay>();
}

// The recording's last checksum sees the run as it ended. The bot and the story go first: both hold on to the
// Runtime's input and bus.
GameSession::~GameSession() {
    if (settings.recorder)
        settings.recorder->Finish();
    bot.reset();
    story.reset();
}

GameSession::Outcome GameSession::Advance(float deltaTime) {
    runtime->Tick(deltaTime);
    story->Observe();
    // A new story line counts as progress and restarts the stall clock, which runs on game time.
    if (story->LinesTold() != toldLines) {
        toldLines = story->LinesTold();
        lastProgress = runtime->GameTime();
    }
    if (!story->ContentProblem().empty())
        return Outcome::BrokenContent;
    if (LevelsFinished())
        return Outcome::Done;
    if (runtime->GameTime() - lastProgress > settings.longestStall)
        return Outcome::Stalled;
    // Reached only while the run goes on, so the bot does not act on a frame that ended it.
    if (bot)
        bot->Step();
    return Outcome::Playing;
}

// The story's count alone is not enough: from first level 4 with 3 levels asked for, the save must
// stand at 7 or later.
bool GameSession::LevelsFinished() const {
    if (story->LevelsDone() < settings.levels)
        return false;
    const SaveGameManager* save = Engine::FindFirst<SaveGameManager>();
    return save && save->Level() >= story->FirstLevel() + settings.levels;
}

bool GameSession::Quit() {
    if (quit)
        return saved;
    quit = true;
    Engine::App::Quit();
    saved = story->ReportSave();
    return saved;
}

std::string GameSession::StallMessage() const {
    const std::string last = story->LinesTold() == 0 ? "nothing" : story->LastLine();
    std::string message =
        fmt::format("no progress for {:.0f} s of game time (last seen: {}", settings.longestStall, last);
    if (bot)
        message += fmt::format("; last tap: {} at ({:.0f}, {:.0f})", bot->LastTarget(), bot->LastPosition().x,
                               bot->LastPosition().y);
    return message + ")";
}
