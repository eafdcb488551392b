/*
 * Plays scripted finger input against buttons on a canvas and checks which button takes a press,
 * when a press becomes a click and what else sees the touch. Presses, moves and releases are
 * queued by frame number, and nothing happens until frames are run. Clicks and taps are collected
 * in two separate lists, so a test can tell a touch used by a button from one that went on to the
 * tap source. Other tests ask the canvas or the canvas registry directly for the button at a
 * point, without any input.
 */
#include "Engine/Ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Objects.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Ui/CanvasRegistry.h"
#include "Support/AllocationCounter.h"
#include "UiFixture.h"

using Engine::Button;
using Testing::AddRect;
using Testing::Layout;

namespace {

// A 200 x 100 button in the middle of the screen: (260, 590) to (460, 690).
const Layout kMiddle{.sizeDelta = {200, 100}};

class ButtonTest : public Testing::UiTest {
protected:
    // The tap source stands for the game behind the interface: a position ends up in taps only if
    // no button took the touch.
    ButtonTest() {
        runtime.CreateObject("Taps").AddComponent<Engine::TapSource>().OnFingerTap().AddListener(
            [this](Engine::Finger& finger) { taps.push_back(finger.ScreenPosition()); });
    }

    // Records each click of the button under the given name.
    Button& Recorded(Button& button, std::string name) {
        // The name is captured by value because the listener runs long after this call has
        // returned.
        button.OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
    std::vector<glm::vec2> taps;
};

}  // namespace

TEST_F(ButtonTest, ATapOnAButtonClicksItAndDoesNotReachTheTapSource) {
    Button& button = Recorded(AddButton("Retry", kMiddle), "Retry");
    // (300, 600) lies inside the button and (100, 100) well outside. The press of the first tap
    // has arrived once two frames have run, which is when the button must report being pressed.
    script.Tap(2, {300, 600});
    script.Tap(6, {100, 100});
    Run(2);
    EXPECT_TRUE(button.IsPressed());
    Run(6);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Retry"});
    EXPECT_EQ(taps, std::vector<glm::vec2>{glm::vec2(100, 100)}) << "only the tap beside the button";
}

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseAreBothInside) {
    struct Case {
        const char* name;
        glm::vec2 press;
        std::vector<glm::vec2> moves;
        glm::vec2 release;
        bool clicks;
    };
    // The edge case uses two exact corners, so the bounds are inclusive. At x = 500 the finger is
    // past the right edge at 460. Leaving the button does not cancel the press, as only the place
    // of the release decides, but a press that began outside cannot become a click.
    const std::vector<Case> cases = {
        {"press and release inside", {300, 600}, {}, {450, 680}, true},
        {"on the edge", {260, 590}, {}, {460, 690}, true},
        {"dragged out and released outside", {300, 600}, {{500, 600}}, {500, 600}, false},
        {"dragged out and back in", {300, 600}, {{500, 600}, {400, 650}}, {400, 650}, true},
        {"pressed outside, released inside", {100, 600}, {}, {300, 600}, false},
    };
    Button& button = Recorded(AddButton("Button", kMiddle), "click");
    // The cases share one fixture, so the frame numbers given to the script keep rising and do not
    // start again for each case.
    std::uint64_t frame = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        script.Press(++frame, c.press);
        for (glm::vec2 move : c.moves)
            script.Move(++frame, move);
        script.Release(++frame, c.release);
        // Running until the script is used up lets cases with different numbers of moves share
        // this loop.
        while (!script.Done())
            Run(1);
        Run(1);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(ButtonTest, HitTestingWalksTheCanvasFrontToBack) {
    Button& back = Recorded(AddButton("Back", kMiddle), "Back");
    Button& front = Recorded(AddButton("Front", kMiddle), "Front");
    Engine::Transform& panel = AddRect(runtime, "Panel", canvas.transform(), {}).transform();
    // The child is 50 wide around the centre, so it spans x from 335 to 385. The point (300, 600)
    // misses it and falls through the panel, which has no button, to Front.
    Button& child = Recorded(AddButton("Child", {.sizeDelta = {50, 50}}, &panel), "Child");
    EXPECT_EQ(canvas.ButtonAt({300, 600}), &front) << "the later sibling is in front";
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &child) << "children of a later sibling are further in front";

    // From here the frontmost button is taken out one at a time, each in a different way, and the
    // hit must pass to the next one behind it.
    child.sceneObject().SetActive(false);
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &front);
    front.SetInteractable(false);
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &back) << "a button that is not interactable takes no press";
    back.SetEnabled(false);
    EXPECT_EQ(canvas.ButtonAt({360, 640}), nullptr);

    script.Tap(2, {360, 640});
    Run(4);
    EXPECT_EQ(clicks, std::vector<std::string>{});
    EXPECT_EQ(taps.size(), 1u) << "a press on a button that is not interactable reaches the tap source";
}

// A hit test passes over parts of the canvas that hold no button; a button added, moved in or removed
// there counts from the next test on.
TEST_F(ButtonTest, AButtonAddedMovedOrRemovedCountsForTheNextHitTest) {
    Button& back = AddButton("Back", kMiddle);
    Engine::Transform& panel = AddRect(runtime, "Panel", canvas.transform(), {}).transform();
    // Asking once before anything changes lets the canvas learn the tree, so the later answers
    // show that it notices the changes.
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &back);

    Button& added = panel.sceneObject().AddComponent<Button>();
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &added) << "added to a rectangle in front";
    // Removes only the button; the panel's object and rectangle stay and are used again below.
    Engine::DestroyImmediate(added);
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &back);

    Engine::SceneObject& elsewhere = runtime.CreateObject("Elsewhere");
    // Its parent is outside the canvas, so this button cannot be hit, although its rectangle has
    // the same layout as the panel.
    Engine::UiRect& loose = AddRect(runtime, "Loose", elsewhere.transform(), {});
    Button& moved = loose.sceneObject().AddComponent<Button>();
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &back);
    loose.transform().SetParent(&panel, false);
    EXPECT_EQ(canvas.ButtonAt({360, 640}), &moved) << "moved in under the panel";
}

// Panels made under a canvas in play grow the tree its hit test knows: with room made for them when the
// content loaded, the first hit test after they came asks the heap for nothing.
TEST_F(ButtonTest, AHitTestAfterTheTreeGrewIntoTheRoomMadeForItAllocatesNothing) {
    AddButton("Back", kMiddle);
    // Room for 8 covers the 7 objects added below, the panel and its six rows.
    canvas.ReserveForObjects(8);
    EXPECT_NE(canvas.ButtonAt({360, 640}), nullptr);
    Engine::Transform& panel = AddRect(runtime, "Panel", canvas.transform(), {}).transform();
    for (int i = 0; i < 6; ++i)
        AddRect(runtime, "Row", panel, {}).sceneObject().AddComponent<Button>();
    // Counting starts after the objects exist, since creating them may allocate; only the hit test
    // that takes in the new ones is measured.
    const Testing::AllocationCounter counter;
    EXPECT_NE(canvas.ButtonAt({360, 640}), nullptr);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(ButtonTest, ALetGoButtonDoesNotClickOnRelease) {
    struct Case {
        const char* name;
        void (*letGo)(Button&);
    };
    // Each action ends a press that is under way. Enabling the button again must not bring the
    // press back.
    const std::vector<Case> cases = {
        {"made not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"disabled and enabled again",
         [](Button& b) {
             b.SetEnabled(false);
             b.SetEnabled(true);
         }},
        {"its object deactivated", [](Button& b) { b.sceneObject().SetActive(false); }},
    };
    std::uint64_t frame = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& button = Recorded(AddButton(c.name, kMiddle), c.name);
        script.Press(++frame, {300, 600});
        while (!script.Done())
            Run(1);
        // Without a press to let go of, the rest of the case would prove nothing, so the test
        // stops here.
        ASSERT_TRUE(button.IsPressed());
        c.letGo(button);
        EXPECT_FALSE(button.IsPressed());
        // Interactable again before the release, so in the first case the missing click is due to
        // the lost press and not to the button's state at that moment.
        button.SetInteractable(true);
        script.Release(++frame, {300, 600});
        while (!script.Done())
            Run(1);
        EXPECT_EQ(clicks, std::vector<std::string>{});
        // Takes this button out of the way, as the next case puts its own in the same place.
        button.sceneObject().SetActive(false);
    }
    // The button took each press, so letting go of it does not hand the touch over to the tap
    // source.
    EXPECT_TRUE(taps.empty());
}

TEST_F(ButtonTest, TheFrontCanvasTakesThePress) {
    Button& under = Recorded(AddButton("Under", kMiddle), "Under");
    // Created inactive and activated only after its sort order is set, so it never takes part with
    // the default order.
    Engine::Canvas& top = runtime.CreateObject("Top", nullptr, false).AddComponent<Engine::Canvas>();
    top.SetSortOrder(1);
    top.sceneObject().SetActive(true);
    Engine::UiRect& topRect = AddRect(runtime, "Over", top.transform(), kMiddle);
    Button& over = Recorded(topRect.sceneObject().AddComponent<Button>(), "Over");

    Engine::Canvas* owner = nullptr;
    // The registry searches across canvases and reports through owner which one the button belongs
    // to. Changing the order from 1 to -1 moves this canvas from in front of the fixture's to
    // behind it, and the next query must follow.
    EXPECT_EQ(runtime.Service<Engine::CanvasRegistry>().ButtonAt({300, 600}, owner), &over);
    EXPECT_EQ(owner, &top);
    top.SetSortOrder(-1);
    EXPECT_EQ(runtime.Service<Engine::CanvasRegistry>().ButtonAt({300, 600}, owner), &under);
    EXPECT_EQ(owner, &canvas);

    top.SetSortOrder(1);
    script.Tap(2, {300, 600});
    Run(4);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    EXPECT_TRUE(taps.empty());
}

TEST_F(ButtonTest, ACameraCanvasHitTestsOnItsPlane) {
    Engine::Camera& camera = runtime.CreateObject("UiCamera").AddComponent<Engine::Camera>();
    // The camera is moved and turned by 30 degrees, so screen points match the canvas only if the
    // hit test really goes through the camera.
    camera.transform().SetPositionAndRotation({3, 1, -2}, glm::quat(glm::radians(glm::vec3(0, 30, 0))));
    canvas.SetMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(5.0f);
    Button& button = Recorded(AddButton("Button", kMiddle), "Button");
    // The hits lie one unit inside opposite corners and the misses five units beyond the left and
    // top edges, which leaves slack for rounding in the projection.
    EXPECT_EQ(canvas.ButtonAt({261, 591}), &button);
    EXPECT_EQ(canvas.ButtonAt({459, 689}), &button);
    EXPECT_EQ(canvas.ButtonAt({255, 640}), nullptr);
    EXPECT_EQ(canvas.ButtonAt({360, 695}), nullptr);
}

TEST_F(ButtonTest, AuthoredCallsRunBeforeListenersOnClick) {
    Button& button = AddButton("Button", kMiddle);
    // Both calls append to the same list, so its order is the order in which they ran.
    button.OnClick().AddAuthoredCall([this] { clicks.push_back("authored"); });
    Recorded(button, "listener");
    script.Tap(2, {360, 640});
    Run(4);
    EXPECT_EQ(clicks, (std::vector<std::string>{"authored", "listener"}));
}

TEST_F(ButtonTest, AClickPlaysTheButtonsClickSoundBeforeItsListenersRun) {
    Engine::AudioService& audio = Engine::Audio::Service();
    audio.AddClip({.name = "click", .sampleRate = 8000, .samples = {0.5f}});
    audio.AddClip({.name = "bell", .sampleRate = 8000, .samples = {0.5f}});
    // Casting a reference throws if the service has some other output, so the test cannot go on
    // without a record of what was played.
    const auto& output = dynamic_cast<Engine::SilentAudioOutput&>(audio.Output());
    Button& click = AddButton("Click", kMiddle);
    // Notes how many sounds had been played when the listener ran. "heard 1" means that the click
    // sound came first; "heard 0" would mean that the listener did.
    click.OnClick().AddListener([&] { clicks.push_back("heard " + std::to_string(output.Played().size())); });
    Button& bell = AddButton("Bell", {.sizeDelta = {200, 100}, .anchoredPosition = {0, 300}});
    bell.SetClickSound("bell");
    Button& quiet = AddButton("Quiet", {.sizeDelta = {200, 100}, .anchoredPosition = {0, -300}});
    quiet.SetClickSound("");
    // The taps hit the three centres: y is 640 for Click, 640 + 300 = 940 for Bell and 640 - 300 =
    // 340 for Quiet. Click never names a sound and plays "click", while the third tap adds nothing
    // to the list.
    script.Tap(2, {360, 640});
    script.Tap(6, {360, 940});
    script.Tap(10, {360, 340});
    Run(14);
    EXPECT_EQ(output.Played(), (std::vector<std::string>{"click", "bell"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"heard 1"});
}

TEST_F(ButtonTest, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 20; ++i)
        AddButton("Button" + std::to_string(i), {.anchoredPosition = {0, 20.0f * i}});
    // A few frames run first so that one-time work after the buttons are added is not counted; the
    // ten frames after them must not allocate at all.
    Run(3);
    Testing::AllocationCounter counter;
    Run(10);
    EXPECT_EQ(counter.Count(), 0u);
}
