// Tap Counter: the smallest game on the Velnor engine. Tap to start a round, tap as often as you can until
// the count-down ends; the best round is saved.
//   tap_counter [--frames N]      in a window (N frames, then quit; default: until it is closed)
//   tap_counter --headless        without a window, until the taps are done and the round is over
//   --taps N                      N taps on the screen through the input, one every 0.1 s
//   --save-dir DIR                where the high score lives (default ~/.local/share/tap-counter)
// Every label's text is printed when it changes.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

#include <glm/vec2.hpp>

#include <Engine/Content/Assets.h>
#include <Engine/Content/Scenes.h>
#include <Engine/Content/TypeRegistry.h>
#include <Engine/Core/App.h>
#include <Engine/Core/Runtime.h>
#include <Engine/Input/Input.h>
#include <Engine/Input/ScriptedInput.h>
#include <Engine/Render/WindowedGame.h>
#include <Engine/Save/SaveStore.h>
#include <Velnor/Base/VelnorBaseLayer.h>

#include "Story.h"
#include "TapCounter.h"
#include "TapToBus.h"
#include "ValueLabel.h"

namespace {

struct Options {
    bool headless = false;
    int taps = 0;
    int frames = 0;  // 0: until the window closes
};

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr std::uint64_t kFramesBetweenTaps = 6;  // a tap every 0.1 s
constexpr std::uint64_t kMostFrames = 60 * 60;   // a headless run gives up after a minute of game time

// Before the first Runtime: the engine's and the library's types, then the game's own.
void RegisterTypes() {
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<TapGame::TapToBus>();
    Engine::TypeRegistry::Register<TapGame::TapCounter>();
    Engine::TypeRegistry::Register<TapGame::ValueLabel>();
}

// As a finger would make them, at the centre of the screen, from the first frame on.
void ScheduleTaps(Engine::ScriptedInput& input, int taps) {
    Engine::Input::AddSource(input);
    const glm::vec2 centre = glm::vec2(Engine::App::ScreenSize()) / 2.0f;
    for (int tap = 0; tap < taps; ++tap)
        input.Tap(Engine::Runtime::Current().FrameCount() + 1 + tap * kFramesBetweenTaps, centre);
}

int RunHeadless(int taps) {
    Engine::RuntimeSettings settings;
    settings.backgroundThreads = false;  // the scene loads the same way every run
    Engine::Runtime runtime(settings);
    Engine::ScriptedInput input;
    TapGame::Story story;
    Engine::Scenes::Load("Main");
    ScheduleTaps(input, taps);
    do {
        runtime.Tick(kFrameSeconds);
        story.Observe();
    } while ((!input.Done() || story.RoundPlaying()) && runtime.FrameCount() < kMostFrames);
    Engine::App::Quit();
    if (story.RoundPlaying() || (taps > 0 && story.RoundsOver() == 0)) {
        std::fprintf(stderr, "tap_counter: the taps did not make a round that ended; see the log above\n");
        return 1;
    }
    return 0;
}

int RunInWindow(int frames, int taps) {
    Engine::Runtime runtime;
    Engine::WindowSettings settings;
    settings.title = "Tap Counter";
    Engine::WindowedGame game(runtime, settings);
    Engine::ScriptedInput input;
    TapGame::Story story;
    Engine::Scenes::Load("Main");
    ScheduleTaps(input, taps);
    for (int frame = 0; (frames == 0 || frame < frames) && game.Frame(); ++frame)
        story.Observe();
    Engine::App::Quit();
    return 0;
}

int Count(const std::string& option, const std::string& text) {
    int count = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc{} || stop != end || count < 0)
        throw std::invalid_argument(option + " \"" + text +
                                    "\" is not a count; give a whole number, 0 or more");
    return count;
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--taps" && hasValue)
            options.taps = Count(arg, argv[++i]);
        else if (arg == "--frames" && hasValue)
            options.frames = Count(arg, argv[++i]);
        else if (arg == "--save-dir" && hasValue)
            Engine::SaveStore::SetDirectory(argv[++i]);
        else
            throw std::invalid_argument("unknown option \"" + arg +
                                        "\"; use --headless, --taps N, --frames N, --save-dir DIR");
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = Parse(argc, argv);
        Engine::Assets::SetDefaultRoot(TAP_COUNTER_ASSETS_DIR);
        Engine::SaveStore::SetGameFolder("tap-counter");
        RegisterTypes();
        return options.headless ? RunHeadless(options.taps) : RunInWindow(options.frames, options.taps);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tap_counter: %s\n", error.what());
        return 1;
    }
}
