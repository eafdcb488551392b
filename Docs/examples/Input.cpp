// The examples of Docs/Input.md: pointer input, taps and selecting what lies under a finger.
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScreenSelector.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Physics/BoxCollider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(GuideInput, ATapSourceReportsQuickShortTaps) {
    // [input-taps]
    Engine::Runtime runtime;
    Engine::ScriptedInput script;  // in a game the window is the source
    Engine::Input::AddSource(script);
    script.Tap(/*frame=*/2, {100, 200});  // down in frame 2, up in frame 3
    script.Press(5, {300, 300});
    script.Release(60, {300, 300});  // held for almost a second: no tap

    Engine::TapSource& taps = runtime.CreateObject("taps").AddComponent<Engine::TapSource>();
    std::vector<glm::vec2> tapped;
    Engine::Connection listening = taps.OnFingerTap().Connect(
        [&](Engine::Finger& finger) { tapped.push_back(finger.ScreenPosition()); });
    for (int frame = 1; frame <= 60; ++frame)
        runtime.Tick(kFrame);
    EXPECT_EQ(tapped, (std::vector<glm::vec2>{{100, 200}}));
    EXPECT_EQ(Engine::Input::PointerPosition(), glm::vec2(300, 300));
    EXPECT_FALSE(Engine::Input::PrimaryButtonHeld());
    // [input-taps]
}

TEST(GuideInput, AScreenSelectorSelectsTheSelectableUnderAScreenPosition) {
    // [input-select]
    Engine::Runtime runtime;
    Engine::SceneObject& eye = runtime.CreateObject("camera");
    eye.transform().SetPosition({0, 0, -10});  // looking along +Z at the origin
    eye.AddComponent<Engine::Camera>().SetMain(true);

    Engine::SceneObject& die = runtime.CreateObject("die");
    die.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 2});
    Engine::Selectable& selectable = die.AddComponent<Engine::Selectable>();
    int selections = 0;
    Engine::Connection counting = selectable.OnSelected().Connect([&](Engine::Selectable&) { ++selections; });
    Engine::ScreenSelector& selector =
        runtime.CreateObject("selector").AddComponent<Engine::ScreenSelector>();
    runtime.Tick(kFrame);  // colliders join the physics world in the frame

    EXPECT_EQ(selector.SelectScreenPosition(glm::vec2(360, 640)), &selectable);  // the middle of 720 x 1280
    EXPECT_EQ(selector.SelectScreenPosition(glm::vec2(10, 10)), nullptr);
    EXPECT_EQ(selections, 1);
    // [input-select]
}
