/*
 * Drives a WindowedGame with SDL events and checks pausing, quitting, input, shortcut keys, frame
 * times, window size and screenshots. The Push helpers only put events in SDL's queue, so a test
 * then runs a frame, or the whole loop, before it looks at the outcome. NotificationRecorder is a
 * component in the fixture's Runtime and logs what the application tells it, in order. Most tests
 * use the fixture's game; a few build their own to try other window settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "Engine/Core/App.h"
#include "Engine/Core/Component.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Render/Window.h"
#include "WindowFixture.h"

namespace Testing {
namespace {

// Records the application notifications it receives.
class NotificationRecorder : public Engine::Component {
public:
    std::vector<std::string> received;

protected:
    void OnPause(bool paused) override { received.push_back(paused ? "Pause(true)" : "Pause(false)"); }
    void OnQuit() override { received.push_back("Quit"); }
};

// Adds a recorder to the base fixture's Runtime, and helpers that address their events to the
// game's own window by its id.
class WindowedGameTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip in the base SetUp only returned from that function; without this check the null
        // runtime would be used below.
        if (IsSkipped())
            return;
        recorder = &runtime->CreateObject("Recorder").AddComponent<NotificationRecorder>();
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so only 1 will do. SDL copies the event, which is why the address of a
    // parameter is enough.
    void Push(SDL_Event event) const { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void PushWindowEvent(Uint8 which) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        event.window.windowID = game->GetWindow().Id();
        Push(event);
    }
    void PushKey(SDL_Keycode key, bool down) const {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = game->GetWindow().Id();
        event.key.keysym.sym = key;
        Push(event);
    }
    // The type decides between press and release, as both use the button part of the event. x and
    // y are window coordinates, counted from the top left.
    void PushMouse(Uint32 type, int x, int y) const {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = game->GetWindow().Id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    // Belongs to an object of the runtime: it dangles after TearDown until SetUp sets it again.
    NotificationRecorder* recorder = nullptr;
};

TEST_F(WindowedGameTest, FocusAndMinimisingSendPauseNotifications) {
    struct Step {
        Uint8 event;
        std::vector<std::string> expected;  // all received so far
    };
    // Lost focus and being minimised are two causes that overlap, and a notification is due only
    // when the combined state flips. Gaining focus while still minimised therefore adds nothing,
    // and the restore after it adds the single Pause(false).
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {"Pause(true)"}},
        {SDL_WINDOWEVENT_MINIMIZED, {"Pause(true)"}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {"Pause(true)"}},  // still minimised
        {SDL_WINDOWEVENT_RESTORED, {"Pause(true)", "Pause(false)"}},
        {SDL_WINDOWEVENT_MINIMIZED, {"Pause(true)", "Pause(false)", "Pause(true)"}},
        {SDL_WINDOWEVENT_RESTORED, {"Pause(true)", "Pause(false)", "Pause(true)", "Pause(false)"}},
    };
    RunFrames(1);
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event));
        PushWindowEvent(step.event);
        RunFrames(1);
        EXPECT_EQ(recorder->received, step.expected);
        // The state that App reports must agree with the last notification sent.
        EXPECT_EQ(Engine::App::IsPaused(), step.expected.back() == "Pause(true)");
    }
}

class PausingWindowedGameTest : public WindowedGameTest {
protected:
    // The constructor is early enough, since gtest builds the fixture before it calls SetUp, where
    // the flag is copied into the window settings.
    PausingWindowedGameTest() { runWhilePaused = false; }
};

TEST_F(PausingWindowedGameTest, GameTimeStandsStillWhilePaused) {
    RunFrames(2);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Frame still returns true while paused, or RunFrames would fail, but these three frames are
    // not counted: FrameCount stays at 2 and the first frame after the focus returns makes it 3.
    RunFrames(3);
    EXPECT_EQ(runtime->FrameCount(), 2u);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    RunFrames(1);
    EXPECT_EQ(runtime->FrameCount(), 3u);
    EXPECT_EQ(recorder->received, (std::vector<std::string>{"Pause(true)", "Pause(false)"}));
}

TEST_F(WindowedGameTest, ClosingTheWindowSendsQuitAndEndsTheLoop) {
    for (const Uint32 close : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}}) {
        SCOPED_TRACE(close == SDL_QUIT ? "quit" : "window close");
        // gtest has already called SetUp once, so even the first round starts by undoing it. Each
        // round needs a game that has not quit yet and a recorder with an empty list.
        TearDown();
        SetUp();
        RunFrames(1);
        if (close == SDL_QUIT) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            Push(event);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
        // A second close changes nothing.
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        // Run has to handle the waiting close events and come back by itself with exit code 0. Two
        // were pushed in each round, yet Quit is recorded once.
        EXPECT_EQ(game->Run(), 0);
        EXPECT_TRUE(game->QuitRequested());
        EXPECT_EQ(recorder->received, std::vector<std::string>{"Quit"});
        EXPECT_FALSE(game->Frame());
    }
}

TEST_F(WindowedGameTest, MouseAndKeysReachTheEngineInput) {
    RunFrames(1);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    PushKey(SDLK_SPACE, true);
    PushKey(SDLK_a, true);
    RunFrames(1);
    EXPECT_TRUE(Engine::Input::PrimaryButtonPressed());
    // The pointer is placed at the centre of its pixel: x 100 becomes 100.5, and y 40 from the top
    // becomes 640 - 40.5 = 599.5 from the bottom.
    EXPECT_EQ(Engine::Input::PointerPosition(), glm::vec2(100.5f, 640.0f - 40.5f))
        << "y counts from the bottom";
    ASSERT_EQ(Engine::Input::Fingers().size(), 1u);
    EXPECT_TRUE(Engine::Input::KeyHeld(Engine::KeyCode::Space));
    EXPECT_TRUE(Engine::Input::KeyHeld('a'));

    // Space gets no key-up here, so it stays held and can show below what losing the focus does.
    PushMouse(SDL_MOUSEBUTTONUP, 120, 40);
    PushKey(SDLK_a, false);
    RunFrames(1);
    EXPECT_TRUE(Engine::Input::PrimaryButtonReleased());
    EXPECT_FALSE(Engine::Input::KeyHeld('a'));
    EXPECT_TRUE(Engine::Input::KeyHeld(Engine::KeyCode::Space));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    RunFrames(1);
    EXPECT_FALSE(Engine::Input::KeyHeld(Engine::KeyCode::Space)) << "a key let go of in another window";
}

TEST_F(WindowedGameTest, F3TogglesTheDebugOverlayAndF11Fullscreen) {
    RunFrames(1);
    EXPECT_FALSE(game->GetRenderer().DebugOverlay());
    PushKey(SDLK_F3, true);
    // The release must not toggle the overlay back.
    PushKey(SDLK_F3, false);
    RunFrames(1);
    EXPECT_TRUE(game->GetRenderer().DebugOverlay());
    PushKey(SDLK_F3, true);
    RunFrames(1);
    EXPECT_FALSE(game->GetRenderer().DebugOverlay());

    PushKey(SDLK_F11, true);
    RunFrames(1);
    EXPECT_TRUE(game->GetWindow().IsFullscreen());
    // No key-up was pushed between the two F11 presses. The second still toggles, as its repeat
    // field is zero and it counts as a new press.
    PushKey(SDLK_F11, true);
    RunFrames(1);
    EXPECT_FALSE(game->GetWindow().IsFullscreen());
}

// Takes its time in the simulation.
class SlowFrame : public Engine::Component {
protected:
    void OnFrame() override { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
};

TEST_F(WindowedGameTest, FrameTimesTellTheSimulationFromTheDrawing) {
    runtime->CreateObject("Slow").AddComponent<SlowFrame>();
    RunFrames(2);
    const Engine::FrameTimes& times = game->LastFrameTimes();
    // sleep_for waits at least the time asked for, so a frame's simulation takes 0.03 s or more.
    // The fixed frame duration is only about 0.017 s, so this also shows that the time is measured
    // and not taken from the settings.
    EXPECT_GE(times.simulation, 0.03f);
    EXPECT_GT(times.drawing, 0.0f);
}

// The tests draw with Mesa's software rasteriser, where multisampling is off unless asked for.
TEST_F(WindowedGameTest, MultisamplesOnlyWhenAskedOnASoftwareRasteriser) {
    EXPECT_EQ(game->GetRenderer().Samples(), 0);
    // Reset first: assigning the new game directly would build it while the old one and its window
    // still existed.
    game.reset();
    Engine::WindowSettings settings;
    settings.size = kSize;
    settings.hidden = true;
    settings.samples = 4;
    game = std::make_unique<Engine::WindowedGame>(*runtime, settings);
    EXPECT_EQ(game->GetRenderer().Samples(), 4);
}

TEST(WindowedGame, OpensAtThePortraitSizeThatFitsTheScreen) {
    if (!HasDisplay())
        GTEST_SKIP()
            << "no display (DISPLAY is not set): run through Tools/with-display, which uses xvfb-run";
    // Declared before the game, so that it is destroyed after it.
    Engine::Runtime runtime;
    Engine::WindowSettings settings;
    settings.hidden = true;
    Engine::WindowedGame game(runtime, settings);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    // The settings leave the size at its default, and the game is then expected to choose the size
    // that fits the first display.
    EXPECT_EQ(game.GetWindow().Size(), Engine::Window::FitSize({usable.w, usable.h}));
    EXPECT_EQ(Engine::App::ScreenSize(), game.GetWindow().DrawableSize());
}

TEST_F(WindowedGameTest, TheScreenSizeFollowsTheWindow) {
    EXPECT_EQ(Engine::App::ScreenSize(), kSize);
    SDL_SetWindowSize(game->GetWindow().Handle(), 270, 480);
    // The window system reports the new size in its own time.
    for (int i = 0; i < 60 && Engine::App::ScreenSize() != glm::ivec2(270, 480); ++i)
        RunFrames(1);
    // The wait above gives up after 60 frames without failing, so the size has to be checked here.
    EXPECT_EQ(Engine::App::ScreenSize(), glm::ivec2(270, 480));
    // One more frame, so that the renderer has drawn at the new size before its frame size is
    // read.
    RunFrames(1);
    EXPECT_EQ(game->GetRenderer().FrameSize(), glm::ivec2(270, 480));
}

TEST_F(WindowedGameTest, SavesAScreenshotAfterFrames) {
    const std::string path = std::string(ZANDOR_RENDER_OUTPUT) + "/after-frames.png";
    std::filesystem::create_directories(ZANDOR_RENDER_OUTPUT);
    // Removes the file of an earlier run, which could otherwise be loaded below in place of a new
    // one.
    std::filesystem::remove(path);
    EXPECT_EQ(game->SaveScreenshotAfterFrames(4, path), 0);
    EXPECT_EQ(runtime->FrameCount(), 4u);
    const RgbImage saved = LoadPng(path);
    EXPECT_EQ(saved.width, kSize.x);
    EXPECT_EQ(saved.height, kSize.y);
    // A file that cannot be written shows in the result, 1 in place of 0.
    EXPECT_EQ(game->SaveScreenshotAfterFrames(0, "/no/such/folder/shot.png"), 1);
}

}  // namespace
}  // namespace Testing
