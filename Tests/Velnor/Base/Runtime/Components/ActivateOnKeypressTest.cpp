/*
 * Exercises a component that hides its object's direct children when created and shows them in
 * each frame its key is held. Scripted input stands in for a keyboard: SetKey names the frame in
 * which a key changes, and each Tick advances one frame, so a test scripts its keys first and then
 * ticks and checks. One fixture builds the hierarchy in code, the other loads it from a template
 * to cover the authored key.
 */
#include <gtest/gtest.h>

#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Input/ScriptedInput.h"
#include "Velnor/Base/Components/ActivateOnKeypress.h"

namespace {

// A toggle with two children, the first with a child of its own, and scripted keys.
class ActivateOnKeypressTest : public ::testing::Test {
protected:
    ActivateOnKeypressTest() {
        // By now the members below are initialised, so both children already exist. The toggle was
        // created inactive and is activated last, which lets the component find them when its
        // creation hook runs.
        Engine::Input::AddSource(input);
        toggle.AddComponent<ActivateOnKeypress>();
        toggle.SetActive(true);
    }

    // Not the opposite of Hidden: with one child shown and the other hidden, both return false.
    bool Shown() const { return first.ActiveSelf() && second.ActiveSelf(); }
    bool Hidden() const { return !first.ActiveSelf() && !second.ActiveSelf(); }

    Engine::Runtime runtime;
    Engine::ScriptedInput input;
    // Must stay after runtime, which creates it, and before the objects parented to it, as members
    // are initialised in declaration order.
    Engine::SceneObject& toggle = runtime.CreateObject("Toggle", nullptr, false);
    Engine::SceneObject& first = runtime.CreateObject("First", &toggle.transform());
    Engine::SceneObject& grandchild = runtime.CreateObject("Grandchild", &first.transform());
    Engine::SceneObject& second = runtime.CreateObject("Second", &toggle.transform());
};

class ActivateOnKeypressContentTest : public Testing::ContentTest {};

}  // namespace

TEST_F(ActivateOnKeypressTest, HidesTheDirectChildrenWhenCreated) {
    EXPECT_TRUE(Hidden());
    // Its own flag was left alone; it is invisible only through its hidden parent.
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
}

TEST_F(ActivateOnKeypressTest, ShowsThemFromTheFrameTheSpaceBarIsHeldAndNeverHidesThemAgain) {
    input.SetKey(2, 'a', true);
    input.SetKey(3, Engine::KeyCode::Space, true);
    // Released in frame 4, so the last Tick checks that letting go does not hide the children.
    input.SetKey(4, Engine::KeyCode::Space, false);
    runtime.Tick(0.1f);
    runtime.Tick(0.1f);
    EXPECT_TRUE(Hidden()) << "another key does nothing";
    runtime.Tick(0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    runtime.Tick(0.1f);
    EXPECT_TRUE(Shown());
}

TEST_F(ActivateOnKeypressTest, ShowsTheChildrenAgainInEveryFrameTheKeyIsHeld) {
    input.SetKey(1, Engine::KeyCode::Space, true);
    input.SetKey(3, Engine::KeyCode::Space, false);
    runtime.Tick(0.1f);
    ASSERT_TRUE(Shown());
    // Hidden by hand between frames 1 and 2. The key is down until frame 3, so a component
    // reacting only to the press would leave it hidden.
    first.SetActive(false);
    runtime.Tick(0.1f);
    EXPECT_TRUE(Shown()) << "the key is still held";
    first.SetActive(false);
    runtime.Tick(0.1f);
    EXPECT_FALSE(first.ActiveSelf()) << "the key is up: nothing shows it";
}

TEST_F(ActivateOnKeypressTest, WithoutTheKeyTheChildrenStayHiddenButOthersMayShowOne) {
    runtime.Tick(0.1f);
    // Comes after the children were hidden at creation; the five ticks that follow would expose a
    // component that hides them every frame.
    second.SetActive(true);
    for (int i = 0; i < 5; ++i)
        runtime.Tick(0.1f);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
}

TEST_F(ActivateOnKeypressContentTest, TakesItsAuthoredKey) {
    Engine::TypeRegistry::Register<ActivateOnKeypress>();
    // 97 is the character code of 'a', the key pressed in frame 2 below.
    Write("templates/Toggle.template.json", R"({"objects": [
      {"id": 1, "name": "Toggle", "components": [{"type": "ActivateOnKeypress", "ActivationKey": 97}]},
      {"name": "Child", "parent": {"ref": 1}}
    ]})");
    Engine::ScriptedInput input;
    Engine::Input::AddSource(input);
    // Space goes down first, in frame 1, to show that the authored key replaces it rather than
    // adding to it.
    input.SetKey(1, Engine::KeyCode::Space, true);
    input.SetKey(2, 'a', true);
    Engine::SceneObject& toggle = Engine::Instantiate(
        Engine::Assets::LoadTemplate<Engine::SceneObject>("templates/Toggle.template.json"));
    Engine::SceneObject& child = toggle.transform().GetChild(0).sceneObject();
    runtime.Tick(0.1f);
    EXPECT_FALSE(child.ActiveSelf());
    runtime.Tick(0.1f);
    EXPECT_TRUE(child.ActiveSelf());
}

namespace {

// Leaves its parent when it is shown, as a hook may.
class LeavesWhenShown : public Engine::Component {
protected:
    // Detaching here changes the parent's child list while the component is still walking it. From
    // [First, Second] the list shrinks to [Second], so a walk by index that moved on to 1 would
    // miss Second.
    void OnEnable() override { transform().SetParent(nullptr); }
};

}  // namespace

TEST_F(ActivateOnKeypressTest, AChildThatLeavesWhenShownDoesNotMakeTheWalkSkipItsSibling) {
    // First is already hidden at this point, so OnEnable waits until the key shows it.
    first.AddComponent<LeavesWhenShown>();
    input.SetKey(1, Engine::KeyCode::Space, true);
    runtime.Tick(0.1f);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.transform().Parent(), nullptr);
    EXPECT_TRUE(second.ActiveSelf()) << "the sibling after the one that left is shown in the same frame";
}
