/*
 * Checks how a virtual camera works out its pose on a tick from its targets, offset and damping,
 * and how that pose reaches the camera that is shown. The tests change an input, call Tick and
 * compare the camera's State with what the rig shows. Tests of damping tick once before they move
 * anything, because the lag is measured from the pose of the frame before. The last test builds
 * cameras from a template instead and counts the allocations this takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraRig.h"
#include "Engine/Cameras/VirtualCameraSystem.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Objects.h"
#include "Support/AllocationCounter.h"

using CameraTesting::CameraRig;
using CameraTesting::ExpectNear;
using Engine::Runtime;

namespace {

// Turns the +z axis by the rotation, so an identity rotation gives {0, 0, 1}. Comparing directions
// avoids comparing quaternions, where q and -q stand for the same rotation.
glm::vec3 Forward(const glm::quat& rotation) {
    return rotation * glm::vec3(0, 0, 1);
}

}  // namespace

TEST(VirtualCamera, FollowsItsTargetAtTheOffsetAndLooksAtItsTarget) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::Transform& player = runtime.CreateObject("player").transform();
    player.SetPosition({1, 0, 0});
    Engine::Transform& door = runtime.CreateObject("door").transform();
    door.SetPosition({1, 2, 5});
    // Starts far from the expected pose, so that the result can come from the target and offset
    // alone.
    Engine::VirtualCamera& camera = rig.AddCamera("Follow", {100, 100, 100});
    camera.SetFollow(&player);
    camera.SetFollowOffset({0, 2, -5});
    camera.SetLookAt(&door);
    runtime.Tick(1 / 60.f);

    // The target at {1, 0, 0} plus the offset {0, 2, -5} gives {1, 2, -5}. The door at {1, 2, 5}
    // then lies straight ahead along +z.
    ExpectNear(camera.State().position, {1, 2, -5});
    ExpectNear(Forward(camera.State().rotation), {0, 0, 1});
    ExpectNear(rig.Shown(), {1, 2, -5});

    // The door is now level with the camera and ten units along +x, so the view turns to {1, 0,
    // 0}. No damping is set, so one tick is enough.
    door.SetPosition({11, 2, -5});
    runtime.Tick(1 / 60.f);
    ExpectNear(Forward(camera.State().rotation), {1, 0, 0});
    ExpectNear(rig.camera->transform().Forward(), {1, 0, 0});
}

TEST(VirtualCamera, PositionDampingLagsPerAxisAndAClearedPreviousStateRemovesTheLag) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::Transform& player = runtime.CreateObject("player").transform();
    Engine::VirtualCamera& camera = rig.AddCamera("Follow", {});
    camera.SetFollow(&player);
    camera.SetPositionDamping({1.0f, 0.0f, 0.5f});
    // Gives the camera a pose at the origin to lag from; without it the next tick would have no
    // earlier state and would go straight to the target.
    runtime.Tick(1 / 60.f);
    EXPECT_TRUE(camera.PreviousStateValid());

    player.SetPosition({10, 10, 10});
    runtime.Tick(1 / 60.f);
    // One tick after the target jumps from 0 to 10 on each axis, x with damping 1 has gone least
    // far, z with 0.5 further, and y with 0 has arrived.
    const glm::vec3 lagging = camera.State().position;
    EXPECT_GT(lagging.x, 0.0f);
    EXPECT_LT(lagging.x, lagging.z);  // the longer damping lags more
    EXPECT_LT(lagging.z, 10.0f);
    EXPECT_FLOAT_EQ(lagging.y, 10.0f);
    ExpectNear(rig.Shown(), lagging);

    // With no earlier pose to damp from, the next tick lands on the target exactly and marks the
    // state valid again.
    camera.SetPreviousStateValid(false);
    runtime.Tick(1 / 60.f);
    ExpectNear(camera.State().position, {10, 10, 10});
    ExpectNear(rig.Shown(), {10, 10, 10});
    EXPECT_TRUE(camera.PreviousStateValid());
}

TEST(VirtualCamera, RotationDampingLagsAndAClearedPreviousStateRemovesTheLag) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::Transform& door = runtime.CreateObject("door").transform();
    door.SetPosition({0, 0, 10});
    Engine::VirtualCamera& camera = rig.AddCamera("Look", {});
    camera.SetLookAt(&door);
    camera.SetRotationDamping(1.0f);
    runtime.Tick(1 / 60.f);

    door.SetPosition({10, 0, 0});
    runtime.Tick(1 / 60.f);
    const glm::vec3 lagging = Forward(camera.State().rotation);
    EXPECT_GT(lagging.x, 0.0f);
    // The goal is a quarter turn from +z to +x. A z part above 0.5 means that less than 60 degrees
    // of it was covered in one tick.
    EXPECT_GT(lagging.z, 0.5f);

    camera.SetPreviousStateValid(false);
    runtime.Tick(1 / 60.f);
    ExpectNear(Forward(camera.State().rotation), {1, 0, 0});
}

TEST(VirtualCamera, ACameraNoBrainUpdatedLastFrameStartsFromScratch) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::Transform& player = runtime.CreateObject("player").transform();
    Engine::VirtualCamera& standby = rig.AddCamera("Standby", {});
    standby.SetFollow(&player);
    standby.SetPositionDamping({1, 1, 1});
    runtime.Tick(1 / 60.f);
    // Priority 10 makes this camera the live one, so the standby camera is no longer updated from
    // here on.
    rig.AddCamera("Live", {5, 0, 0}, 10);
    runtime.Tick(1 / 60.f);

    // The target moves while the standby camera rests. Raising its priority to 20 brings it back,
    // and it must stand at {0, 0, 20} at once: its old pose is out of date, so its damping of 1
    // has nothing to lag from.
    player.SetPosition({0, 0, 20});
    runtime.Tick(1 / 60.f);
    standby.SetPriority(20);
    runtime.Tick(1 / 60.f);
    ExpectNear(standby.State().position, {0, 0, 20});
}

TEST(VirtualCamera, FollowsWithoutATargetFromItsOwnTransformAndDampsTowardsIt) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::VirtualCamera& camera = rig.AddCamera("Rail", {0, 0, 0});
    camera.SetPositionDamping({1, 1, 1});
    runtime.Tick(1 / 60.f);
    // With no follow target the camera's own transform is the goal, which jumps here from height 0
    // to 4. Each tick covers a part of what remains, so the heights rise but stay below 4.
    camera.transform().SetPosition({0, 4, 0});
    std::vector<float> heights;
    for (int i = 0; i < 3; ++i) {
        runtime.Tick(1 / 60.f);
        heights.push_back(camera.State().position.y);
    }
    EXPECT_GT(heights[0], 0.0f);
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    EXPECT_LT(heights[2], 4.0f);
}

// A camera that has settled keeps its pose without working it out again; any input that changes wakes it.
TEST(VirtualCamera, ASettledCameraMovesAgainWhenATargetOrASettingChanges) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::Transform& player = runtime.CreateObject("player").transform();
    Engine::Transform& door = runtime.CreateObject("door").transform();
    door.SetPosition({0, 0, 10});
    Engine::VirtualCamera& camera = rig.AddCamera("Follow", {});
    camera.SetFollow(&player);
    camera.SetLookAt(&door);
    camera.SetPositionDamping({0.5f, 0.5f, 0.5f});
    camera.SetRotationDamping(0.5f);
    // Nothing changes during these ticks, so the camera is at rest before the first case.
    for (int i = 0; i < 3; ++i)
        runtime.Tick(1 / 60.f);
    const Engine::CameraState settled = camera.State();

    struct Case {
        const char* change;
        void (*apply)(Engine::Transform& player, Engine::Transform& door, Engine::VirtualCamera& camera);
    };
    // The cases run in this order on one camera and nothing is put back between them, so each
    // begins with the targets and settings that the ones before it left.
    const Case cases[] = {
        {"the follow target moves",
         [](auto& player, auto&, auto&) {
             player.SetPosition({4, 0, 0});
         }},
        {"the look-at target moves",
         [](auto&, auto& door, auto&) {
             door.SetPosition({10, 0, 10});
         }},
        {"the offset changes",
         [](auto&, auto&, auto& camera) {
             camera.SetFollowOffset({0, 3, 0});
         }},
        {"the look-at target goes", [](auto&, auto&, auto& camera) { camera.SetLookAt(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const Engine::CameraState before = camera.State();
        c.apply(player, door, camera);
        runtime.Tick(1 / 60.f);
        // A change may show in the position, the rotation or both, so either one is enough.
        EXPECT_TRUE(camera.State().position != before.position || camera.State().rotation != before.rotation);
    }
    EXPECT_NE(camera.State().position, settled.position);
}

namespace {

// Gives the test below a suite name of its own while it uses the content fixture's folder and
// runtime.
class VirtualCameraTemplateTest : public Testing::ContentTest {};

// A root holding `count` objects with a virtual camera each.
std::string Shots(int count) {
    // The root comes first and has id 1, because the shots name it as their parent and a parent
    // must be listed before its children.
    std::string objects = R"({"id": 1, "name": "Shots"})";
    for (int shot = 0; shot < count; ++shot) {
        objects +=
            R"(, {"name": "Shot", "parent": {"ref": 1}, "components": [{"type": "Engine::VirtualCamera"}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

}  // namespace

// The camera list has room for the cameras of every template loaded: the first copy built in play adds its
// cameras without allocating.
TEST_F(VirtualCameraTemplateTest, TheFirstCopyOfATemplateAddsItsCamerasWithoutAllocating) {
    Write("templates/Shots.template.json", Shots(6));
    GrowListsFor(20);
    // A camera before, so that the cameras' system runs.
    Engine::SceneObject& first = runtime.CreateObject("First");
    first.AddComponent<Engine::VirtualCamera>();
    runtime.DestroyImmediate(first);
    const auto shots = Engine::Assets::LoadTemplate<Engine::SceneObject>("templates/Shots.template.json");

    // Counting starts after the template is loaded, so reading the file and making room for its
    // cameras stay outside the count and Instantiate alone is measured.
    const Testing::AllocationCounter counter;
    Engine::Instantiate(shots);
    EXPECT_EQ(counter.Count(), 0u);
    // Six and not seven: the camera destroyed above has left the list.
    EXPECT_EQ(runtime.Service<Engine::VirtualCameraSystem>().Cameras().size(), 6u);
}
