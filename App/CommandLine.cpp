/*
 * Turns the argument list into a RunRequest, or throws UsageError with a message for the user.
 * Parse declares the flags to CLI11, each value with its own check; CLI11 writes some values
 * straight into the request and the others into a Given or a local. ChooseMode then picks the mode
 * and refuses flags that mode would ignore, and only after that are the values held aside copied
 * over. That order matters: the copying relies on the checks having passed and on the mode being
 * known.
 */
#include "App/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>
#include <vector>

#include "App/UsageError.h"
#include "Engine/Core/Runtime.h"

namespace {

// Longer frames than this would drop physics steps (the runtime runs only so many per frame), and the dice
// would never settle.
float SlowestFixedFps() {
    // Takes the defaults of RuntimeSettings, so the limit follows them when they change. With a
    // step of 0.02 s and 5 steps per frame, for example, a frame could cover 0.1 s and the limit
    // would be 10.
    const Engine::RuntimeSettings runtime;
    return 1.0f / (runtime.fixedDeltaTime * static_cast<float>(runtime.maxPhysicsStepsPerFrame));
}

constexpr float kFastestFixedFps = 1000.0f;
constexpr int kLargestWindowSide = 16384;  // pixels

// True only when the number takes up the whole text: "60x" stops at the x and fails.
// std::from_chars skips no leading spaces, takes no plus sign, and reports a number too large for
// T as an error instead of wrapping it.
template <class T>
bool ReadWhole(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// CLI11 alone would let NaN through a range, wrap a seed of -1 and name its own range in a 300-digit number;
// each of these takes exactly the text it accepts and says which in plain words.
CLI::Validator Check(std::function<std::string(const std::string&)> problem) {
    // CLI11 reads an empty result as "accepted" and any other as the error message. The empty
    // description keeps CLI11 from adding a text of its own to the option's help.
    return CLI::Validator([problem](std::string& text) { return problem(text); }, "");
}

CLI::Validator FixedFpsCheck() {
    const std::string range = fmt::format("{} to {}", SlowestFixedFps(), kFastestFixedFps);
    return Check([range](const std::string& text) -> std::string {
        float value = 0.0f;
        // std::from_chars also reads "inf" and "nan" as floats, so a successful read is not
        // enough. Zero falls below the lower limit, which matters because Parse divides by this
        // value.
        if (ReadWhole(text, value) && std::isfinite(value) && value >= SlowestFixedFps() &&
            value <= kFastestFixedFps)
            return {};
        return fmt::format("frames per second must be a number from {}, not \"{}\"", range, text);
    });
}

CLI::Validator CountCheck(const std::string& what) {
    return Check([what](const std::string& text) -> std::string {
        // The 32-bit type sets the upper limit: 2147483648 fails to read instead of turning
        // negative. "3.5" fails too, since ".5" is left over.
        std::int32_t value = 0;
        if (ReadWhole(text, value) && value > 0)
            return {};
        return fmt::format("{} must be a whole number from 1 to {}, not \"{}\"", what,
                           std::numeric_limits<std::int32_t>::max(), text);
    });
}

// Serves twice: SeedCheck calls it to test the text, and Parse calls it for the value. A minus
// sign is refused because std::from_chars takes one only for signed types.
std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    if (!ReadWhole(text, value))
        throw UsageError(fmt::format("the seed must be a whole number from 0 to {}, not \"{}\"",
                                     std::numeric_limits<std::uint64_t>::max(), text));
    return value;
}

// Turns the exception into the returned message that CLI11 expects, so that the rule and its
// wording stay in ParseSeed alone.
CLI::Validator SeedCheck() {
    return Check([](const std::string& text) -> std::string {
        try {
            ParseSeed(text);
            return {};
        } catch (const UsageError& e) {
            return e.what();
        }
    });
}

// `noun` names what is named: "an empty folder name; ...".
CLI::Validator NamedCheck(const std::string& noun, const std::string& instead) {
    // Captures copies, since the check runs later, inside app.parse, when the strings passed in
    // here may be gone.
    return Check([noun, instead](const std::string& text) -> std::string {
        return text.empty() ? "an empty " + noun + " name; " + instead : "";
    });
}

CLI::Validator FolderCheck() {
    return Check([](const std::string& text) -> std::string {
        std::error_code error;
        // With the error_code overload, a path that cannot be examined counts as no folder instead
        // of throwing a filesystem error past the usage message.
        if (std::filesystem::is_directory(text, error))
            return {};
        return fmt::format(
            "no folder \"{}\"; name the content folder (the one holding scenes/), or leave the "
            "option out",
            text);
    });
}

// "720x1280" in pixels.
bool ParseWindowSize(const std::string& text, glm::ivec2& size) {
    // The whole text must match. Five digits at most keep std::stoi within range, and the limits
    // below do the rest: "20000x100" and "0x100" have the right form but are still refused.
    static const std::regex form(R"((\d{1,5})x(\d{1,5}))");
    std::smatch parts;
    if (!std::regex_match(text, parts, form))
        return false;
    // Written before the limits are tested, so after a false result `size` may hold the refused
    // numbers.
    size = {std::stoi(parts[1]), std::stoi(parts[2])};
    return size.x >= 1 && size.y >= 1 && size.x <= kLargestWindowSide && size.y <= kLargestWindowSide;
}

CLI::Validator WindowSizeCheck() {
    return Check([](const std::string& text) -> std::string {
        glm::ivec2 size;
        if (ParseWindowSize(text, size))
            return {};
        return fmt::format(
            "the window size must be WIDTHxHEIGHT in pixels from 1 to {}, like 720x1280, not \"{}\"",
            kLargestWindowSide, text);
    });
}

std::string Footer() {
    return R"(
Modes: with a display the game opens a window and the player taps; without one (or with --headless) the bot
plays the levels and the run prints what happens. Autoplay and screenshot runs use a fresh temporary save
folder, removed at the end, unless --save-dir names one: they never touch the player's save.

Environment:
  ZANDOR_ASSETS_DIR   content folder when --assets-dir is not given (default: the built-in Assets/)
  ZANDOR_SAVE_DIR     the player's save folder when --save-dir is not given
  ZANDOR_RERECORD_COMMAND   what a stale replay of a recorded session tells to run (default: the
                      zandor command line that recorded it)
  XDG_DATA_HOME       else the save is in $XDG_DATA_HOME/zandor (default: ~/.local/share/zandor)
  DISPLAY, WAYLAND_DISPLAY   without either, the game plays headless

Keys in the window:
  F11   fullscreen on or off
  F3    debug overlay on or off
  M     mutes the sound, again to hear it
  Esc   pauses the game (and saves), again to resume
  H     shows or hides a hand that follows the pointer

Exit codes: 0 done; 1 the game failed (content, save, window); 2 a bad command line; 128+N stopped by
signal N.
)";
}

// The flags as they were given, before the mode decides which of them apply.
struct Given {
    bool headless = false;
    bool autoplay = false;
    bool validate = false;
    bool fullscreen = false;
    bool version = false;
    // Kept as text so that ParseSeed reads it and not CLI11. The "1" is the default the help
    // shows; Parse passes a seed on only when the flag was given.
    std::string seed = "1";
    // Empty when the flag was not given, and then the request keeps its own window size.
    std::string windowSize;
};

// Counts what stands on the command line, so a flag given with its default value is refused as
// well, while an untouched default is not. Every name in `unused` must be declared in Parse,
// because CLI11 throws for a name it does not know.
void RefuseUnused(const CLI::App& app, const std::string& mode, const std::vector<std::string>& unused) {
    for (const std::string& flag : unused) {
        if (app.count(flag) != 0)
            throw UsageError(fmt::format("{} does nothing {}; leave it out", flag, mode));
    }
}

// Refused as a group when a run only checks content or writes schemas. A new flag that concerns
// only playing belongs here too, or such a run would silently ignore it.
const std::vector<std::string> kGameFlags = {
    "--headless", "--autoplay",    "--levels",     "--seed", "--fixed-fps", "--save-dir", "--screenshot",
    "--frames",   "--window-size", "--fullscreen", "--hand", "--record",    "--replay",   "--watch"};

// A replay plays the session's own seed, screen, hand and input, with no bot.
RunRequest::Mode ChooseReplay(const CLI::App& app, RunRequest& request, bool headless,
                              bool displayAvailable) {
    RefuseUnused(app, "with --replay (the session holds what the run plays)",
                 {"--autoplay", "--levels", "--seed", "--fixed-fps", "--record", "--screenshot", "--frames",
                  "--window-size", "--fullscreen", "--hand", "--watch"});
    // The mode is Replay either way; this flag alone tells a replay in a window from a headless
    // one.
    request.replayInWindow = !headless && displayAvailable;
    return RunRequest::Mode::Replay;
}

std::string RerecordCommand(int argc, const char* const* argv) {
    // A variable that is set but empty counts as not set.
    if (const char* told = std::getenv("ZANDOR_RERECORD_COMMAND"); told && *told)
        return told;
    std::string command = "zandor";
    // Starts at 1 because the plain name "zandor" replaces the path the program was started with.
    for (int i = 1; i < argc; ++i)
        command += std::string(" ") + argv[i];
    return command;
}

// The order of the tests is the precedence: version, content or schemas, screenshot, replay,
// headless, window. Each branch relies on the earlier ones having returned, so moving one changes
// which flags are refused.
RunRequest::Mode ChooseMode(const CLI::App& app, const Given& given, RunRequest& request,
                            bool displayAvailable) {
    using Mode = RunRequest::Mode;
    // Comes before every refusal, so --version works beside any other flags that parsed.
    if (given.version)
        return Mode::Version;
    if (given.validate && app.count("--write-schemas") != 0)
        throw UsageError("--validate-content and --write-schemas are two runs; give one of them");
    if (given.validate || app.count("--write-schemas") != 0) {
        RefuseUnused(app, "when checking content or writing schemas", kGameFlags);
        return given.validate ? Mode::ValidateContent : Mode::WriteSchemas;
    }
    if (app.count("--screenshot") != 0) {
        // Lists --replay because this branch returns before the replay test below, which would
        // otherwise never see the flag.
        RefuseUnused(app, "with --screenshot (a hidden window renders a fixed number of frames)",
                     {"--headless", "--levels", "--fullscreen", "--record", "--replay", "--watch"});
        return Mode::Screenshot;
    }
    RefuseUnused(app, "without --screenshot", {"--frames"});
    if (app.count("--replay") != 0)
        return ChooseReplay(app, request, given.headless, displayAvailable);
    if (given.headless || !displayAvailable) {
        // The reason becomes part of the message, as in "--fullscreen does nothing with
        // --headless; leave it out".
        const std::string why = given.headless ? "with --headless" : "without a display (DISPLAY is not set)";
        RefuseUnused(app, why, {"--window-size", "--fullscreen", "--hand", "--watch"});
        return Mode::Headless;
    }
    RefuseUnused(app, "in a window (it counts only in a headless run)", {"--fixed-fps"});
    if (!given.autoplay)
        RefuseUnused(app, "in a window without --autoplay (the player plays on)", {"--levels"});
    return Mode::Window;
}

}  // namespace

// CLI11 keeps references to `request`, `given` and `fixedFps` and writes to them during app.parse,
// so they must outlive that call.
RunRequest CommandLine::Parse(int argc, const char* const* argv, bool displayAvailable) {
    CLI::App app{"Zandor: a tap game of dice.", "zandor"};
    // Must come before the options, as only those added afterwards inherit it. The help then shows
    // the value each bound variable holds when its option is added.
    app.option_defaults()->always_capture_default();
    app.footer(Footer());
    RunRequest request;
    Given given;
    float fixedFps = 60.0f;
    app.add_flag("--headless", given.headless,
                 "Play without a window: the bot plays and the run prints what "
                 "happens (the mode when there is no display)");
    app.add_flag("--autoplay", given.autoplay, "Let a bot tap through the game in the window");
    app.add_flag(
        "--hand", request.hand,
        "Show a hand that follows the pointer from the start, as for recording a play video (H toggles "
        "it)");
    app.add_option(
           "--levels", request.session.levels,
           "Levels to finish before a headless run ends (in a window with --autoplay, before it closes)")
        ->type_name("N")
        ->check(CountCheck("the number of levels"));
    app.add_option("--seed", given.seed, "Seed of the game's random numbers")
        ->type_name("SEED")
        ->check(SeedCheck());
    app.add_option("--fixed-fps", fixedFps, "Frames per second of game time in a headless or screenshot run")
        ->type_name("FPS")
        ->check(FixedFpsCheck());
    app.add_option("--save-dir", request.saveDir,
                   "Folder of the save file (default: a window's player uses $ZANDOR_SAVE_DIR, else the XDG "
                   "data folder; autoplay and screenshots a fresh temporary folder)")
        ->type_name("DIR")
        ->check(NamedCheck("folder", "name a folder, or leave the option out to use the default"))
        ->capture_default_str();
    app.add_option("--screenshot", request.screenshot.path,
                   "Render in a hidden window and write the last frame to FILE as PNG")
        ->type_name("FILE")
        ->check(NamedCheck("file", "name the PNG file to write"));
    app.add_option("--frames", request.screenshot.frames, "Frames to render before the screenshot")
        ->type_name("N")
        ->check(CountCheck("the number of frames"));
    app.add_option("--window-size", given.windowSize,
                   "Window size in pixels, WIDTHxHEIGHT (default: 720x1280, scaled down to fit the screen)")
        ->type_name("WxH")
        ->check(WindowSizeCheck());
    app.add_flag("--fullscreen", given.fullscreen, "Open the window fullscreen (F11 switches back)");
    app.add_flag("--watch", request.window.watch,
                 "Read a level, template, timeline or animator file again when it is saved and restart the "
                 "level on it; a problem shows over the game, which plays on (window only)");
    app.add_option("--assets-dir", request.assetsDir,
                   "Content folder to read (default: $ZANDOR_ASSETS_DIR, else the built-in Assets/)")
        ->type_name("DIR")
        ->check(FolderCheck());
    app.add_option("--log-file", request.logFile,
                   "Write the log and the run's error lines to FILE (appended) instead of the terminal")
        ->type_name("FILE")
        ->check(NamedCheck("file", "name the log file, or leave the option out"));
    app.add_flag("--validate-content", given.validate,
                 "Check every content file, print each problem, and exit");
    app.add_option("--write-schemas", request.schemasDir,
                   "Write the JSON Schemas of the content, made from the registered types, into DIR and "
                   "exit")
        ->type_name("DIR")
        ->check(NamedCheck("folder", "name the folder to write the schemas into"));
    app.add_flag("--version", given.version, "Print the version and exit");
    app.add_option(
           "--record", request.recordFile,
           "Record the run as a session in FILE: seed, content hash, frame times, every input event and "
           "state checksums, for --replay")
        ->type_name("FILE")
        ->check(NamedCheck("file", "name the session file to write"));
    app.add_option("--replay", request.replayFile,
                   "Play the session in FILE back without the bot (headless without a display or with "
                   "--headless), check its checksums, and exit 1 at the first frame that differs")
        ->type_name("FILE")
        ->check(NamedCheck("file", "name a session file written by --record"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first. Help returns before
        // ChooseMode, and no flag is refused for its mode.
        request.mode = RunRequest::Mode::Help;
        request.text = app.help();
        return request;
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    request.mode = ChooseMode(app, given, request, displayAvailable);
    request.rerecord = RerecordCommand(argc, argv);
    // ChooseMode has already refused --levels in a window without --autoplay, so this is true only
    // when the bot plays there.
    request.session.windowEndsAfterLevels =
        request.mode == RunRequest::Mode::Window && app.count("--levels") != 0;
    request.text = fmt::format("zandor {}", ZANDOR_VERSION);
    if (app.count("--seed") != 0)
        request.session.seed = ParseSeed(given.seed);
    // Turns a rate into a duration: 60 frames per second give about 0.0167 s.
    request.session.frameSeconds = 1.0f / fixedFps;
    // A headless run has the bot even without --autoplay. "--replay FILE --headless" does not,
    // because its mode is Replay.
    request.session.autoplay = given.autoplay || request.mode == RunRequest::Mode::Headless;
    request.window.fullscreen = given.fullscreen;
    // The result can be ignored, since WindowSizeCheck accepted this same text during app.parse.
    if (!given.windowSize.empty())
        ParseWindowSize(given.windowSize, request.window.size);
    return request;
}
