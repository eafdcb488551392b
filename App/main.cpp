#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

#include "App/HeadlessGame.h"
#include "App/QuitSignal.h"
#include "App/WindowedPlay.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/PosixSaveFileSystem.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Ui/HandSwitch.h"
#include "Scripts/ZandorLayer.h"

namespace {

// Prints one line per problem; exits non-zero when there is any.
int ValidateContent() {
    Engine::Runtime runtime;
    const std::vector<std::string> problems =
        Engine::ContentValidator::CheckAll(Velnor::Zandor::SceneNames());
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    std::fprintf(stderr, "zandor: %zu content problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

// Longer frames than this would drop physics steps (the runtime runs only so many per frame), and the dice
// would never settle.
float SlowestFixedFps() {
    const Engine::RuntimeSettings runtime;
    return 1.0f / (runtime.fixedDeltaTime * static_cast<float>(runtime.maxPhysicsStepsPerFrame));
}

constexpr float kFastestFixedFps = 1000.0f;

// CLI11 alone would let NaN through a range and wrap a seed of -1; these take exactly the text they accept.
CLI::Validator FixedFpsCheck() {
    const std::string range = fmt::format("{} to {}", SlowestFixedFps(), kFastestFixedFps);
    return CLI::Validator(
        [range](std::string& text) -> std::string {
            float value = 0.0f;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
                value >= SlowestFixedFps() && value <= kFastestFixedFps)
                return {};
            return fmt::format("frames per second must be a number from {}, not \"{}\"", range, text);
        },
        "FPS in " + range);
}

std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(fmt::format("the seed must be a whole number from 0 to {}, not \"{}\"",
                                                std::numeric_limits<std::uint64_t>::max(), text));
    return value;
}

CLI::Validator SeedCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                ParseSeed(text);
                return {};
            } catch (const std::invalid_argument& e) {
                return e.what();
            }
        },
        "UINT64");
}

CLI::Validator FolderCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "an empty folder name; name a folder, or leave the option out to use "
                                  "$ZANDOR_SAVE_DIR or the XDG data folder"
                                : "";
        },
        "FOLDER");
}

// Refuses a save folder that cannot hold the save before anything is played that could not be kept.
bool SaveFolderUsable() {
    try {
        Engine::PosixSaveFileSystem disk;
        Engine::SaveStore::PrepareDirectory(disk);
        return true;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: a stop asked for while the game starts still goes through the quit path.
    QuitSignal::Install();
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
    std::string seed = "1";
    app.add_option("--seed", seed, "Seed of the game's random numbers")->check(SeedCheck());
    app.add_option("--fixed-fps", fixedFps, "Frames per second of game time in a headless run")
        ->check(FixedFpsCheck());
    std::string saveDir;
    app.add_option("--save-dir", saveDir,
                   "Folder of the save file (default: $ZANDOR_SAVE_DIR, else the XDG data folder)")
        ->check(FolderCheck());
    ScreenshotRequest screenshot;
    app.add_option("--screenshot", screenshot.path,
                   "Render in a hidden window and write the last frame as PNG");
    app.add_option("--frames", screenshot.frames, "Frames to render before the screenshot")
        ->check(CLI::PositiveNumber);
    bool validateContent = false;
    app.add_flag("--validate-content", validateContent,
                 "Check every shipped content file, print each problem, and exit");
    CLI11_PARSE(app, argc, argv);
    if (app.count("--seed") != 0)
        settings.seed = ParseSeed(seed);
    Engine::SaveStore::SetDirectory(saveDir);

    Velnor::Zandor::RegisterLayer();
    if (validateContent)
        return ValidateContent();
    if (!SaveFolderUsable())
        return 1;
    // One line at a time, so that a reader of the pipe follows the game as it plays.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("zandor %s\n", ZANDOR_VERSION);
    settings.frameSeconds = 1.0f / fixedFps;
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
