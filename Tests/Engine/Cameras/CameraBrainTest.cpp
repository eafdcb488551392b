/*
 * Checks how a camera brain picks the live virtual camera and brings its view to the real camera.
 * A test builds a CameraRig on a fresh Runtime, adds or changes virtual cameras and then ticks;
 * the tick, or UpdateNow, is when the brain takes up a new choice and cuts or blends to it.
 * Results are read from the real camera and from the brain's blend state. Since a blend's first
 * frame still shows the old view, its progress counts from the tick after.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CameraRig.h"
#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Core/Objects.h"
#include "Support/AllocationCounter.h"

using CameraTesting::CameraRig;
using CameraTesting::ExpectNear;
using Engine::BlendDefinition;
using Engine::BlendStyle;
using Engine::Runtime;

TEST(CameraBrain, WritesTheLiveCamerasPoseAndLensIntoTheRealCamera) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::VirtualCamera& only = rig.AddCamera("Only", {1, 2, 3});
    const glm::quat turned(glm::radians(glm::vec3(10, 20, 0)));
    only.transform().SetRotation(turned);
    only.SetLens({35.0f, 0.5f, 200.0f, 3.0f});
    runtime.Tick(1 / 60.f);

    EXPECT_EQ(rig.LiveName(), "Only");
    ExpectNear(rig.Shown(), {1, 2, 3});
    // The quaternions are compared by component, so the sign must match too, although q and -q are
    // the same rotation.
    EXPECT_LT(glm::length(rig.camera->transform().Rotation() - turned), 1e-5f);
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(rig.camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(rig.camera->FarClipPlane(), 200.0f);
    EXPECT_FLOAT_EQ(rig.camera->OrthographicSize(), 3.0f);
}

// Whatever follows the real camera (labels turned to it, camera canvases) looks again only when it moved.
TEST(CameraBrain, AHeldViewLeavesTheRealCameraUnmarkedAndAMovedOneMovesIt) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::VirtualCamera& only = rig.AddCamera("Only", {1, 2, 3});
    runtime.Tick(1 / 60.f);
    // The version is read after the first tick, as that one moves the real camera into place.
    const std::uint64_t held = rig.camera->transform().Version();
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(rig.camera->transform().Version(), held);
    only.transform().SetPosition({4, 5, 6});
    runtime.Tick(1 / 60.f);
    EXPECT_NE(rig.camera->transform().Version(), held);
    ExpectNear(rig.Shown(), {4, 5, 6});
}

TEST(CameraBrain, ACutShowsTheNewCameraFullyInTheSameFrame) {
    struct Case {
        const char* name;
        BlendDefinition blend;
        bool clearBlend;  // the brain blends, and the blend is cleared at once
    };
    const std::vector<Case> cases = {
        {"cut style", {BlendStyle::Cut, 2.0f}, false},
        {"zero duration", {BlendStyle::Linear, 0.0f}, false},
        {"blend cleared after an update now", {BlendStyle::EaseInOut, 2.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        CameraRig rig(runtime, c.blend);
        rig.AddCamera("A", {0, 0, 0});
        runtime.Tick(1 / 60.f);
        rig.AddCamera("B", {10, 0, 0});
        // UpdateNow starts the blend to B within the frame, and ClearBlend must then write B's
        // view at once, without waiting for a tick.
        if (c.clearBlend) {
            rig.brain->UpdateNow();
            EXPECT_TRUE(rig.brain->IsBlending());
            rig.brain->ClearBlend();
            ExpectNear(rig.Shown(), {10, 0, 0});
        }
        runtime.Tick(1 / 60.f);
        EXPECT_EQ(rig.LiveName(), "B");
        EXPECT_FALSE(rig.brain->IsBlending());
        ExpectNear(rig.Shown(), {10, 0, 0});
    }
}

TEST(CameraBrain, ABlendMovesTheRealCameraBetweenTheTwoViewsOverTheBlendTime) {
    struct Case {
        BlendStyle style;
        std::vector<float> weights;  // after each quarter second
    };
    // The EaseInOut weights follow 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const std::vector<Case> cases = {
        {BlendStyle::Linear, {0.25f, 0.5f, 0.75f, 1.0f}},
        {BlendStyle::EaseInOut, {0.15625f, 0.5f, 0.84375f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Runtime runtime;
        CameraRig rig(runtime, {c.style, 1.0f});
        Engine::VirtualCamera& from = rig.AddCamera("From", {0, 0, 0});
        from.SetLens({40.0f, 0.3f, 1000.0f, 5.0f});
        runtime.Tick(0.25f);
        Engine::VirtualCamera& to = rig.AddCamera("To", {8, 0, 4});
        to.SetLens({80.0f, 0.3f, 1000.0f, 5.0f});
        to.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

        runtime.Tick(0.25f);  // the blend's first frame still shows the old view
        EXPECT_TRUE(rig.brain->IsBlending());
        ExpectNear(rig.Shown(), {0, 0, 0});
        for (float weight : c.weights) {
            runtime.Tick(0.25f);
            ExpectNear(rig.Shown(), glm::vec3(8, 0, 4) * weight);
            EXPECT_NEAR(rig.camera->FieldOfView(), 40.0f + 40.0f * weight, 1e-3f);
            // From is not turned, so the whole angle of the rotation is the share reached of To's
            // 90 degrees about y.
            const float yaw = glm::degrees(glm::angle(rig.camera->transform().Rotation()));
            EXPECT_NEAR(yaw, 90.0f * weight, 1e-2f);
        }
        EXPECT_FALSE(rig.brain->IsBlending());
    }
}

TEST(CameraBrain, TheMostSpecificCustomBlendOfAPairOverridesTheDefault) {
    Runtime runtime;
    CameraRig rig(runtime, {BlendStyle::EaseInOut, 2.0f});
    // The entry that names more of the pair wins: A to B cuts, A to C takes the 1 s of the entry
    // for A, and B to A falls to the entry naming neither, with 4 s instead of the rig's 2 s.
    rig.brain->SetCustomBlends({
        {"", "", {BlendStyle::Linear, 4.0f}},
        {"A", "", {BlendStyle::Linear, 1.0f}},
        {"A", "B", {BlendStyle::Cut, 0.0f}},
    });
    struct Case {
        const char* from;
        const char* to;
        bool blending;
        float duration;
    };
    const std::vector<Case> cases = {
        {"A", "B", false, 0.0f},
        {"B", "A", true, 4.0f},
        {"A", "C", true, 1.0f},
    };
    std::vector<Engine::VirtualCamera*> cameras = {&rig.AddCamera("A", {0, 0, 0}, 0, false),
                                                   &rig.AddCamera("B", {1, 0, 0}, 0, false),
                                                   &rig.AddCamera("C", {2, 0, 0}, 0, false)};
    // Throws for an unknown name, since a reference cannot stand for no camera.
    auto named = [&](const std::string& name) -> Engine::SceneObject& {
        for (Engine::VirtualCamera* camera : cameras) {
            if (camera->sceneObject().Name() == name)
                return camera->sceneObject();
        }
        throw std::logic_error("no camera " + name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        for (Engine::VirtualCamera* camera : cameras)
            camera->sceneObject().SetActive(false);
        named(c.from).SetActive(true);
        runtime.Tick(0.1f);
        // Going live after the previous case's camera can itself start a blend; clearing it makes
        // sure the next tick shows the blend of this pair.
        rig.brain->ClearBlend();
        named(c.from).SetActive(false);
        named(c.to).SetActive(true);
        runtime.Tick(0.1f);
        EXPECT_EQ(rig.brain->IsBlending(), c.blending);
        if (c.blending) {
            EXPECT_FLOAT_EQ(rig.brain->ActiveBlend().duration, c.duration);
        }
    }
}

TEST(CameraBrain, TheHighestPriorityIsLiveAndTiesGoToTheMostRecentlyActivated) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::VirtualCamera& low = rig.AddCamera("Low", {0, 0, 0}, 5);
    Engine::VirtualCamera& first = rig.AddCamera("First", {1, 0, 0}, 10);
    rig.AddCamera("Second", {2, 0, 0}, 10);
    runtime.Tick(0.1f);
    EXPECT_EQ(rig.LiveName(), "Second");

    // Switching First off and on makes it the most recently activated, with its priority
    // unchanged.
    first.sceneObject().SetActive(false);
    first.sceneObject().SetActive(true);
    runtime.Tick(0.1f);
    EXPECT_EQ(rig.LiveName(), "First");

    low.SetPriority(20);
    runtime.Tick(0.1f);
    EXPECT_EQ(rig.LiveName(), "Low");

    low.SetEnabled(false);
    runtime.Tick(0.1f);
    // Low is out although its priority is still 20, and First still beats Second by its later
    // activation.
    EXPECT_EQ(rig.LiveName(), "First");
    ExpectNear(rig.Shown(), {1, 0, 0});
}

TEST(CameraBrain, ABlendInterruptedMidwayStartsFromTheMixedViewAsItStood) {
    Runtime runtime;
    CameraRig rig(runtime, {BlendStyle::Linear, 1.0f});
    rig.AddCamera("A", {0, 0, 0});
    runtime.Tick(0.25f);
    rig.AddCamera("B", {10, 0, 0});
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    // The first of the three ticks has weight 0, so two quarters have counted, and half of the way
    // to 10 is 5.
    ExpectNear(rig.Shown(), {5, 0, 0});

    rig.AddCamera("C", {20, 0, 0});
    runtime.Tick(0.25f);
    ExpectNear(rig.Shown(), {5, 0, 0});
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    // The start stays frozen at 5, so halfway to C is 5 + 15 / 2 = 12.5. A start that went on
    // towards B would have reached 10 by now and given 15.
    ExpectNear(rig.Shown(), {12.5f, 0, 0});
}

TEST(CameraBrain, UpdatingAgainInTheSameFrameCountsTheFrameOnce) {
    Runtime runtime;
    CameraRig rig(runtime, {BlendStyle::Linear, 1.0f});
    Engine::VirtualCamera& a = rig.AddCamera("A", {0, 0, 0});
    // Following with damping depends on frame time, so an extra update that counted the frame
    // again could show in the view as well as in the blend time.
    a.SetFollow(&runtime.CreateObject("target").transform());
    a.SetPositionDamping({1, 1, 1});
    runtime.Tick(0.25f);
    rig.AddCamera("B", {10, 0, 0});
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    const glm::vec3 shown = rig.Shown();
    const float elapsed = rig.brain->BlendElapsed();
    rig.brain->UpdateNow();
    rig.brain->UpdateNow();
    ExpectNear(rig.Shown(), shown);
    EXPECT_FLOAT_EQ(rig.brain->BlendElapsed(), elapsed);
}

TEST(CameraBrain, WithNoLiveCameraTheRealCameraKeepsItsLastView) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::VirtualCamera& only = rig.AddCamera("Only", {3, 0, 0});
    runtime.Tick(0.1f);
    only.sceneObject().SetActive(false);
    runtime.Tick(0.1f);
    // Having no live camera is a valid state: the brain reports null and leaves the real camera at
    // x = 3.
    EXPECT_EQ(rig.brain->LiveCamera(), nullptr);
    ExpectNear(rig.Shown(), {3, 0, 0});
}

TEST(CameraBrain, EachBrainShowsTheCamerasOnItsLayersAndActiveBrainsKeepTheirOrder) {
    Runtime runtime;
    CameraRig left(runtime);
    // The left brain looks at layer 3 alone, and its camera is put there before the first tick.
    // Right view has priority 50 but is not on that layer, so it cannot win the left brain.
    left.brain->SetLayers(Engine::LayerMask::Of(3));
    CameraRig right(runtime);
    Engine::VirtualCamera& mine = left.AddCamera("Left view", {-1, 0, 0});
    mine.sceneObject().SetLayer(3);
    Engine::VirtualCamera& other = right.AddCamera("Right view", {1, 0, 0}, 50);
    runtime.Tick(0.1f);

    EXPECT_EQ(left.LiveName(), "Left view");
    EXPECT_EQ(right.LiveName(), "Right view");
    EXPECT_EQ(Engine::CameraBrain::FindBrainFor(mine), left.brain);
    EXPECT_EQ(Engine::CameraBrain::FindBrainFor(other), right.brain);
    ASSERT_EQ(Engine::CameraBrain::ActiveBrainCount(), 2u);
    EXPECT_EQ(&Engine::CameraBrain::GetActiveBrain(0), left.brain);

    // Enabling puts a brain at the end of the list, so the right one moves up to index 0.
    left.brain->SetEnabled(false);
    left.brain->SetEnabled(true);
    ASSERT_EQ(Engine::CameraBrain::ActiveBrainCount(), 2u);
    EXPECT_EQ(&Engine::CameraBrain::GetActiveBrain(0), right.brain);
    EXPECT_EQ(&Engine::CameraBrain::GetActiveBrain(1), left.brain);
    EXPECT_THROW(Engine::CameraBrain::GetActiveBrain(2), std::out_of_range);

    // A disabled brain is not found, even for a camera it showed before.
    right.brain->SetEnabled(false);
    EXPECT_EQ(Engine::CameraBrain::FindBrainFor(other), nullptr);
}

TEST(CameraBrain, BlendingBetweenShakingCamerasAllocatesNothingPerFrame) {
    Runtime runtime;
    CameraRig rig(runtime, {BlendStyle::EaseInOut, 0.5f});
    std::vector<Engine::VirtualCamera*> cameras;
    for (int i = 0; i < 20; ++i) {
        Engine::VirtualCamera& camera = rig.AddCamera("Camera " + std::to_string(i), {i, 0, 0});
        camera.SetLookAt(&rig.object.transform());
        camera.sceneObject().AddComponent<Engine::ImpulseListener>();
        cameras.push_back(&camera);
    }
    std::vector<Engine::ImpulseSource*> sources;
    for (int i = 0; i < 5; ++i)
        sources.push_back(&runtime.CreateObject("Source").AddComponent<Engine::ImpulseSource>());

    // The first two cameras take turns at being live, every 40 frames; each blend takes 30.
    auto frame = [&](int index) {
        const bool firstsTurn = index / 40 % 2 == 0;
        cameras[0]->SetPriority(firstsTurn ? 1 : 0);
        cameras[1]->SetPriority(firstsTurn ? 0 : 1);
        // Impulses come every 7 frames, and as 7 and 5 share no factor they go round all five
        // sources: frames 0, 7 and 14 use sources 0, 2 and 4.
        if (index % 7 == 0)
            sources[static_cast<std::size_t>(index % 5)]->GenerateImpulseAt({0, 0, 0}, {0, -1, 0});
        runtime.Tick(1 / 60.f);
    };
    // These 120 frames are three turns of warm-up, and the counter is made after them. Frame 120
    // begins the fourth turn, 120 / 40 = 3, so the counted half opens with a switch to the second
    // camera.
    for (int i = 0; i < 120; ++i)
        frame(i);
    Testing::AllocationCounter counter;
    for (int i = 120; i < 240; ++i)
        frame(i);
    EXPECT_EQ(counter.Count(), 0u);
    // A run without a live camera might allocate nothing too, so this shows that there was one.
    EXPECT_NE(rig.brain->LiveCamera(), nullptr);
}
