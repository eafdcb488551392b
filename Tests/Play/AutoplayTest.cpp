#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "App/Autoplay.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/ZandorLayer.h"
#include "Support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The bot listens to the central bus, which the game's layer creates with every Runtime.
Engine::RuntimeSettings Registered() {
    Velnor::Zandor::RegisterLayer();
    return {.backgroundThreads = false};
}

// One button 200 x 100 canvas units, its middle 300 units right of and 400 below the canvas's middle.
Engine::Button& AddButton(Engine::Runtime& runtime, Engine::Canvas& canvas, const char* name = "Claim") {
    Engine::UiRect& rect = runtime.CreateObject(name, &canvas.transform()).AddComponent<Engine::UiRect>();
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition({-200.0f, -400.0f});
    return rect.sceneObject().AddComponent<Engine::Button>();
}

// The name of the button the bot would tap after the coming frame; "none" when there is none.
std::string ButtonAfterAFrame(Engine::Runtime& runtime) {
    runtime.Tick(kFrame);
    glm::vec2 at;
    std::string name;
    return Autoplay::FindButton(at, name) ? name : std::string("none");
}

TEST(Autoplay, TapsTheVisibleButtonThroughTheInput) {
    struct Case {
        const char* name;
        bool cameraCanvas;
    };
    for (const Case& c : {Case{"overlay canvas", false}, Case{"camera canvas", true}}) {
        SCOPED_TRACE(c.name);
        Engine::Runtime runtime(Registered());
        Engine::Canvas& canvas =
            runtime.CreateObject("Canvas", nullptr, false).AddComponent<Engine::Canvas>();
        if (c.cameraCanvas) {
            Engine::Camera& camera = runtime.CreateObject("UiCamera").AddComponent<Engine::Camera>();
            camera.transform().SetPosition({5.0f, 2.0f, -3.0f});
            canvas.SetMode(Engine::RenderMode::ScreenSpaceCamera);
            canvas.SetWorldCamera(&camera);
            canvas.SetPlaneDistance(10.0f);
        }
        canvas.sceneObject().SetActive(true);
        Engine::Button& button = AddButton(runtime, canvas);
        int clicks = 0;
        button.OnClick().AddListener([&clicks] { ++clicks; });
        runtime.Tick(kFrame);

        glm::vec2 at;
        std::string name;
        ASSERT_TRUE(Autoplay::FindButton(at, name));
        EXPECT_EQ(name, "Claim");
        EXPECT_NEAR(at.x, 160.0f, 0.5f);
        EXPECT_NEAR(at.y, 240.0f, 0.5f);

        Autoplay bot;
        bot.Step();
        for (int i = 0; i < 3; ++i)
            runtime.Tick(kFrame);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(bot.LastTarget(), "button Claim");

        // A button that takes no presses is not tapped: the bot falls back to the screen's middle.
        button.SetInteractable(false);
        EXPECT_FALSE(Autoplay::FindButton(at, name));
        for (int i = 0; i < 30; ++i) {
            bot.Step();
            runtime.Tick(kFrame);
        }
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(bot.LastTarget(), "screen");
        EXPECT_EQ(bot.LastPosition(), glm::vec2(360.0f, 640.0f));
    }
}

// The bot keeps what it found between looks: each way the first visible button can change is seen.
TEST(Autoplay, FindsTheFirstVisibleButtonAsTheSceneChanges) {
    Engine::Runtime runtime(Registered());
    Engine::Canvas& canvas = runtime.CreateObject("Canvas").AddComponent<Engine::Canvas>();
    AddButton(runtime, canvas, "Left");
    Engine::Button& right = AddButton(runtime, canvas, "Right");
    right.GetComponent<Engine::UiRect>()->SetAnchoredPosition({200.0f, -400.0f});
    runtime.Tick(kFrame);
    const auto found = [&runtime] { return ButtonAfterAFrame(runtime); };
    EXPECT_EQ(found(), "Left");
    right.transform().SetAsFirstSibling();
    EXPECT_EQ(found(), "Right");
    right.sceneObject().SetActive(false);
    EXPECT_EQ(found(), "Left");
    right.sceneObject().SetActive(true);
    EXPECT_EQ(found(), "Right");
    Engine::DestroyImmediate(right.sceneObject());
    EXPECT_EQ(found(), "Left");
    Engine::Button& added = AddButton(runtime, canvas, "Added");
    added.GetComponent<Engine::UiRect>()->SetAnchoredPosition({200.0f, -400.0f});
    added.transform().SetAsFirstSibling();
    EXPECT_EQ(found(), "Added");
}

TEST(Autoplay, WaitsBetweenTaps) {
    Engine::Runtime runtime(Registered());
    Autoplay bot;
    for (int frame = 0; frame < 60; ++frame) {
        bot.Step();
        runtime.Tick(kFrame);
    }
    // One second of game time at 0.4 s between taps.
    EXPECT_EQ(bot.Taps(), 3);
    bot.SetPaused(true);
    for (int frame = 0; frame < 60; ++frame) {
        bot.Step();
        runtime.Tick(kFrame);
    }
    EXPECT_EQ(bot.Taps(), 3);
}

}  // namespace

// The bot taps every few frames of the play-through: after the first tap on a target, the next allocates
// nothing, also for a name too long to sit inside the string itself.
TEST(Autoplay, TappingAgainAllocatesNothing) {
    Engine::Runtime runtime(Registered());
    Engine::Canvas& canvas = runtime.CreateObject("Canvas").AddComponent<Engine::Canvas>();
    AddButton(runtime, canvas, "ClaimTheWholeTreasureButton");
    Autoplay bot;
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        for (int frame = 0; frame < 30; ++frame)
            runtime.Tick(kFrame);
        const Testing::AllocationCounter counter;
        bot.Step();
        if (tap > 0) {
            EXPECT_EQ(counter.Count(), 0u);
        }
        EXPECT_EQ(bot.LastTarget(), "button ClaimTheWholeTreasureButton");
    }
}

// The scene grows and the bot's next target has a name it never saw: the tap that finds it still asks
// nothing of the heap.
TEST(Autoplay, TappingAfterTheSceneGrewAllocatesNothing) {
    Engine::Runtime runtime(Registered());
    Engine::Canvas& canvas = runtime.CreateObject("Canvas").AddComponent<Engine::Canvas>();
    Engine::Button& first = AddButton(runtime, canvas, "Claim");
    Engine::Button& later = AddButton(runtime, canvas, "ClaimTheWholeTreasureOfTheDragonButton");
    later.SetInteractable(false);
    Autoplay bot;
    runtime.Tick(kFrame);
    bot.Step();
    EXPECT_EQ(bot.LastTarget(), "button Claim");

    first.sceneObject().SetActive(false);
    later.SetInteractable(true);
    // Buttons on no canvas are searched, never tapped.
    for (int i = 0; i < 8; ++i)
        runtime.CreateObject("Loose").AddComponent<Engine::Button>();
    for (int frame = 0; frame < 30; ++frame)
        runtime.Tick(kFrame);
    const Testing::AllocationCounter counter;
    bot.Step();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(bot.LastTarget(), "button ClaimTheWholeTreasureOfTheDragonButton");
}

// Over several canvases the bot takes the first button in hierarchy order, whichever canvas was enabled
// first.
TEST(Autoplay, FindsTheFirstButtonInHierarchyOrderOverSeveralCanvases) {
    Engine::Runtime runtime(Registered());
    Engine::Canvas& second = runtime.CreateObject("Second").AddComponent<Engine::Canvas>();
    Engine::Canvas& first = runtime.CreateObject("First").AddComponent<Engine::Canvas>();
    AddButton(runtime, second, "OnSecond");
    AddButton(runtime, first, "OnFirst")
        .GetComponent<Engine::UiRect>()
        ->SetAnchoredPosition({200.0f, -400.0f});
    const auto found = [&runtime] { return ButtonAfterAFrame(runtime); };
    EXPECT_EQ(found(), "OnSecond");
    first.transform().SetAsFirstSibling();
    EXPECT_EQ(found(), "OnFirst");
    Engine::KeepAcrossScenes(first.sceneObject());
    EXPECT_EQ(found(), "OnSecond") << "the kept scene comes after the active one";
}
