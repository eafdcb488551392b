#include <CLI/CLI.hpp>
#include <cstdio>

#include "App/HeadlessGame.h"
#include "App/QuitSignal.h"
#include "App/WindowedPlay.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Ui/HandSwitch.h"
#include "Scripts/ZandorLayer.h"

namespace {

// Prints one line per problem; exits non-zero when there is any.
int ValidateContent() {
    Engine::Runtime runtime;
    const std::vector<std::string> problems = Engine::ContentValidator::CheckAll();
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    std::fprintf(stderr, "zandor: %zu content problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Zandor: a tap game of dice"};
    bool headless = false;
    bool autoplay = false;
    float fixedFps = 60.0f;
    SessionSettings settings;
    app.add_flag("--headless", headless, "Play without a window and print what happens");
    app.add_flag("--autoplay", autoplay, "Let a bot tap through the game");
    app.add_flag_callback(
        "--hand", [] { Velnor::Zandor::Ui::HandSwitch::SetShownAtStart(true); },
        "Show a hand that follows the pointer, as for recording a play video (H toggles it)");
    app.add_option("--levels", settings.levels, "Levels to finish before the run ends")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", settings.seed, "Seed of the game's random numbers");
    app.add_option("--fixed-fps", fixedFps, "Frames per second of game time in a headless run")
        ->check(CLI::Range(1.0f, 1000.0f));
    std::string saveDir;
    app.add_option("--save-dir", saveDir,
                   "Folder of the save file (default: $ZANDOR_SAVE_DIR, else the XDG data folder)");
    ScreenshotRequest screenshot;
    app.add_option("--screenshot", screenshot.path,
                   "Render in a hidden window and write the last frame as PNG");
    app.add_option("--frames", screenshot.frames, "Frames to render before the screenshot")
        ->check(CLI::PositiveNumber);
    bool validateContent = false;
    app.add_flag("--validate-content", validateContent,
                 "Check every shipped content file, print each problem, and exit");
    CLI11_PARSE(app, argc, argv);

    if (!saveDir.empty())
        Engine::SaveStore::SetDirectory(saveDir);

    Velnor::Zandor::RegisterLayer();
    if (validateContent)
        return ValidateContent();
    // One line at a time, so that a reader of the pipe follows the game as it plays.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("zandor %s\n", ZANDOR_VERSION);
    settings.frameSeconds = 1.0f / fixedFps;
    QuitSignal::Install();
    if (!screenshot.path.empty()) {
        settings.autoplay = autoplay;
        return WindowedPlay::Screenshot(settings, screenshot);
    }
    if (!headless && WindowedPlay::DisplayAvailable()) {
        settings.autoplay = autoplay;
        return WindowedPlay::Run(settings);
    }
    // Without a window nobody but the bot could tap: a run without one plays by itself.
    settings.autoplay = true;
    return HeadlessGame(settings).Run();
}
