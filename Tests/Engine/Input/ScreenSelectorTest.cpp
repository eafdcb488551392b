/*
 * Checks how ScreenSelector turns a screen position into a selected object. It looks from the main
 * camera through the position for the nearest collider within its layer mask and the far plane,
 * then climbs from that collider's object through its parents to the first enabled Selectable and
 * notifies its listeners. Most tests call the selector directly through SelectionScene; one drives
 * it with scripted taps and a TapSource. The last two count allocations once the path is warm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScreenSelector.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Physics/BoxCollider.h"
#include "Support/AllocationCounter.h"

using Engine::Selectable;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The tests rely on this position looking straight along the camera's axis, where the boxes at x =
// 0, y = 0 stand.
const glm::vec2 kCentre{360, 640};

// A main camera at (0, 0, -10) looking along +Z, a selector, and boxes to tap on.
struct SelectionScene {
    Engine::Runtime runtime;
    Engine::Camera* camera;
    Engine::ScreenSelector* selector;
    std::vector<std::string> selections;

    SelectionScene() {
        auto& eye = runtime.CreateObject("camera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        selector = &runtime.CreateObject("selector").AddComponent<Engine::ScreenSelector>();
    }

    Engine::SceneObject& Box(const std::string& name, glm::vec3 position,
                             Engine::Transform* parent = nullptr) {
        auto& object = runtime.CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 2});
        return object;
    }
    // The listener captures this and records the object's name at each notification, so selections
    // shows repeats and order as well as who was selected. The scene must not be moved afterwards.
    Selectable& MakeSelectable(Engine::SceneObject& object) {
        auto& selectable = object.AddComponent<Engine::Selectable>();
        selectable.OnSelected().AddListener(
            [this](Engine::Selectable& selected) { selections.push_back(selected.sceneObject().Name()); });
        return selectable;
    }
    // Hands the selector a finger built on the spot, so neither Input nor tap detection takes
    // part.
    Engine::Selectable* Select(glm::vec2 screen) {
        runtime.Tick(kFrame);  // colliders enter the physics world
        return selector->SelectScreenPosition(Engine::Finger(0, screen));
    }
};

}  // namespace

TEST(ScreenSelector, SelectsTheSelectableUnderThePositionOnEveryTap) {
    SelectionScene scene;
    Selectable& near = scene.MakeSelectable(scene.Box("near", {0, 0, 0}));
    scene.MakeSelectable(scene.Box("far", {0, 0, 6}));
    // Off the axis so that near does not cover it: the line from the camera at z = -10 to (3, 2,
    // 4) is already at x = 1.9 when it reaches near's front face at z = -1, and near ends at x =
    // 1.
    Selectable& aside = scene.MakeSelectable(scene.Box("aside", {3, 2, 4}));

    EXPECT_EQ(scene.Select(kCentre), &near);
    EXPECT_EQ(scene.Select(kCentre), &near) << "selecting the same selectable again still notifies";
    const glm::vec3 asideOnScreen = scene.camera->WorldToScreenPoint({3, 2, 4});
    EXPECT_EQ(scene.Select({asideOnScreen.x, asideOnScreen.y}), &aside);
    // Nothing lies under this corner, so the result is null and no listener runs; selections below
    // holds three names for four calls.
    EXPECT_EQ(scene.Select({10, 10}), nullptr);
    EXPECT_EQ(scene.selections, (std::vector<std::string>{"near", "near", "aside"}));
}

TEST(ScreenSelector, FindsTheNearestEnabledSelectableFromTheHitColliderUp) {
    struct Case {
        const char* name;
        bool onCollider, colliderEnabled, onParent, onGrandparent;
        const char* expected;  // nullptr: nothing selected
    };
    // Box is the child of parent, which is the child of grandparent, and only box has a collider.
    // The fourth row has a disabled Selectable on the box itself, which is passed over in favour
    // of the parent's.
    const std::vector<Case> cases = {
        {"on the collider's object", true, true, true, true, "box"},
        {"on its parent", false, false, true, true, "parent"},
        {"on its grandparent", false, false, false, true, "grandparent"},
        {"disabled on the collider's object", true, false, true, false, "parent"},
        {"nowhere", false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionScene scene;
        auto& grandparent = scene.runtime.CreateObject("grandparent");
        auto& parent = scene.runtime.CreateObject("parent", &grandparent.transform());
        auto& box = scene.Box("box", {0, 0, 0}, &parent.transform());
        if (c.onGrandparent)
            scene.MakeSelectable(grandparent);
        if (c.onParent)
            scene.MakeSelectable(parent);
        // colliderEnabled matters only when the box has a Selectable at all; it switches that
        // component, not the collider.
        if (c.onCollider)
            scene.MakeSelectable(box).SetEnabled(c.colliderEnabled);

        const Selectable* selected = scene.Select(kCentre);
        if (!c.expected) {
            EXPECT_EQ(selected, nullptr);
            EXPECT_TRUE(scene.selections.empty());
        } else {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->sceneObject().Name(), c.expected);
            EXPECT_EQ(scene.selections, (std::vector<std::string>{c.expected}));
        }
    }
}

TEST(ScreenSelector, SeesOnlyCollidersOfItsMaskUpToTheFarPlane) {
    SelectionScene scene;
    auto& blocker = scene.Box("blocker", {0, 0, 0});
    blocker.SetLayer(8);
    scene.MakeSelectable(blocker);
    scene.MakeSelectable(scene.Box("behind", {0, 0, 6}));

    EXPECT_EQ(scene.Select(kCentre)->sceneObject().Name(), "blocker");
    // Clears bit 8 and keeps the other bits, so the look passes through the blocker on layer 8 to
    // the box behind. A collider outside the mask does not block.
    scene.selector->SetMask({~Engine::LayerMask::Of(8).value});
    EXPECT_EQ(scene.Select(kCentre)->sceneObject().Name(), "behind");
    // The blocker at 9 units is within the new range of 12 but still masked out, so nothing is
    // left to hit.
    scene.camera->SetFarClipPlane(12.0f);  // the box behind starts 15 units ahead
    EXPECT_EQ(scene.Select(kCentre), nullptr);
}

TEST(ScreenSelector, WithoutAMainCameraSelectingIsAMissingReference) {
    SelectionScene scene;
    scene.MakeSelectable(scene.Box("box", {0, 0, 0}));
    scene.camera->SetMain(false);
    EXPECT_THROW(scene.Select(kCentre), Engine::MissingReference);
    EXPECT_TRUE(scene.selections.empty());
}

TEST(ScreenSelector, AFingerTapReachesTheSelectableUnderIt) {
    SelectionScene scene;
    Engine::ScriptedInput script;
    Engine::Input::AddSource(script);
    auto& tapSource = scene.runtime.CreateObject("level").AddComponent<Engine::TapSource>();
    // This listener is the link between the two components: the tap source reports a finger and
    // the selector looks under it.
    tapSource.OnFingerTap().AddListener(
        [&](Engine::Finger& finger) { scene.selector->SelectScreenPosition(finger); });
    auto& parent = scene.runtime.CreateObject("die");
    scene.MakeSelectable(parent);
    // The collider sits on the child and the Selectable on the parent, so the recorded name is
    // "die", not "die body".
    scene.Box("die body", {2, -3, 1}, &parent.transform());
    const glm::vec3 onScreen = scene.camera->WorldToScreenPoint({2, -3, 1});

    script.Tap(2, {onScreen.x, onScreen.y});
    // Arguments after the position are the frames held and the pointer id, so a finger other than
    // 0 selects too. The third tap, at (20, 20), hits nothing and adds no name.
    script.Tap(5, {onScreen.x + 5, onScreen.y}, 1, 1);
    script.Tap(8, {20, 20});
    for (int i = 0; i < 10; ++i)
        scene.runtime.Tick(kFrame);
    EXPECT_EQ(scene.selections, (std::vector<std::string>{"die", "die"}));
}

// Every tap of the game goes through the selector: once warm, a tap costs no allocation.
TEST(ScreenSelector, TapsAfterTheFirstAllocateNothing) {
    SelectionScene scene;
    auto& die = scene.runtime.CreateObject("die");
    // Added directly instead of through MakeSelectable, whose listener appends strings to a vector
    // and could allocate during the count.
    auto& selectable = die.AddComponent<Engine::Selectable>();
    scene.Box("die body", {0, 0, 0}, &die.transform());
    // This call ticks the runtime and makes the first selection, so one-time setup happens before
    // counting starts. The counted calls go to the selector without a tick.
    ASSERT_EQ(scene.Select(kCentre), &selectable);
    std::size_t allocations = 0;
    {
        const Testing::AllocationCounter counter;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.selector->SelectScreenPosition(kCentre), &selectable);
        // Read before the counter goes out of scope, so the closing assertion runs outside the
        // counted block.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

// As a dice area built again with a level: the new selector's first tap lists its candidates in the
// storage the destroyed one left.
TEST(ScreenSelector, ASelectorMadeAgainAfterOneWasDestroyedTapsWithoutAllocating) {
    SelectionScene scene;
    auto& die = scene.runtime.CreateObject("die");
    auto& selectable = die.AddComponent<Engine::Selectable>();
    scene.Box("die body", {0, 0, 0}, &die.transform());
    // Each round taps, destroys the selector, ticks and makes a new one. The pointer has to be
    // replaced because the old component is gone. The last selector made has not tapped yet, so
    // the count below covers its very first tap; the collider is already in the physics world from
    // the earlier ticks.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(scene.Select(kCentre), &selectable);
        scene.runtime.DestroyImmediate(*scene.selector);
        scene.runtime.Tick(kFrame);
        scene.selector = &scene.runtime.CreateObject("selector").AddComponent<Engine::ScreenSelector>();
    }
    std::size_t allocations = 0;
    {
        const Testing::AllocationCounter counter;
        EXPECT_EQ(scene.selector->SelectScreenPosition(kCentre), &selectable);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
}
