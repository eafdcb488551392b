// The examples of Docs/Ui.md: a canvas, rectangles, a label and a button.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "Engine/Core/Connection.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(GuideUi, AButtonTakesItsPressAndClicks) {
    Engine::Runtime runtime;
    Engine::ScriptedInput script;
    Engine::Input::AddSource(script);
    // [ui-build]
    // An overlay canvas over the whole screen; one canvas unit is one pixel at the reference resolution.
    Engine::Canvas& canvas = runtime.CreateObject("canvas").AddComponent<Engine::Canvas>();
    canvas.SetReferenceResolution({720, 1280});

    // A label across the top: anchored to the canvas's top edge, 120 units high, full width.
    Engine::SceneObject& title = runtime.CreateObject("title", &canvas.transform());
    Engine::UiRect& titleRect = title.AddComponent<Engine::UiRect>();
    titleRect.SetAnchorMin({0, 1});
    titleRect.SetAnchorMax({1, 1});
    titleRect.SetPivot({0.5f, 1});
    titleRect.SetSizeDelta({0, 120});
    Engine::Label& label = title.AddComponent<Engine::Label>();
    label.SetText("Coins: 0");

    // A button 300 x 100 units, 300 units below the middle.
    Engine::SceneObject& play = runtime.CreateObject("play", &canvas.transform());
    Engine::UiRect& playRect = play.AddComponent<Engine::UiRect>();
    playRect.SetSizeDelta({300, 100});
    playRect.SetAnchoredPosition({0, -300});
    Engine::Button& button = play.AddComponent<Engine::Button>();
    int clicks = 0;
    Engine::Connection clicking = button.OnClick().Connect([&] { ++clicks; });
    // [ui-build]

    // [ui-click]
    Engine::TapSource& taps = runtime.CreateObject("taps").AddComponent<Engine::TapSource>();
    int tapsSeen = 0;
    Engine::Connection tapping = taps.OnFingerTap().Connect([&](Engine::Finger&) { ++tapsSeen; });
    script.Tap(2, {360, 340});  // on the button: the UI takes the press
    script.Tap(5, {360, 900});  // beside it: a tap for the game
    for (int frame = 0; frame < 8; ++frame)
        runtime.Tick(kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tapsSeen, 1);
    EXPECT_EQ(titleRect.Size(), glm::vec2(720, 120));  // laid out after the frame's updates
    // [ui-click]
}
