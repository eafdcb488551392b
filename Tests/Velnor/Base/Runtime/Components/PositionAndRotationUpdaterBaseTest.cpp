/*
 * Checks when an updater takes a pose from a shared value and writes it to its transform: in the
 * late update, in each physics step or at each write to the value. RecordingUpdater notes every
 * call of OnChange, so the tests can count the moments and compare the poses. Make sets up the
 * updater before its object is activated, and the runtime's fixed step of 0.25 s makes the number
 * of physics calls in a frame predictable.
 */
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Components/PositionAndRotationUpdaterBase.h"

using Velnor::Base::PositionAndRotationUpdaterBase;
using Velnor::Base::Values::PositionAndRotation;
using Velnor::Base::Values::PositionAndRotationValue;
using Mode = PositionAndRotationUpdaterBase::UpdateType;

namespace {

// Records every pose; passes it on to the base only when asked to.
class RecordingUpdater : public PositionAndRotationUpdaterBase {
public:
    std::vector<PositionAndRotation> poses;
    bool applyToo = false;

protected:
    void OnChange(PositionAndRotation posAndRot) override {
        poses.push_back(posAndRot);
        if (applyToo)
            PositionAndRotationUpdaterBase::OnChange(posAndRot);
    }
};

const PositionAndRotation kFirst({1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
const PositionAndRotation kSecond({-4, 0, 5}, glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));

void ExpectPose(const Engine::Transform& t, const PositionAndRotation& pose) {
    EXPECT_NEAR(glm::distance(t.Position(), pose.position), 0.0f, 1e-5f);
    // A quaternion and its negative stand for the same rotation, so a dot product of -1 is as good
    // a match as 1.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), pose.rotation)), 1.0f, 1e-5f);
}

// An updater configured while its object is inactive, under a moved and turned parent.
class PositionAndRotationUpdaterBaseTest : public ::testing::Test {
protected:
    // Mode and value are set before activation, so the updater already has them when its set-up
    // runs. With withValue false it has no value at all.
    template <class T = PositionAndRotationUpdaterBase>
    T& Make(Mode mode, bool withValue = true) {
        Engine::SceneObject& object = runtime.CreateObject("Updated", &parent.transform(), false);
        T& updater = object.AddComponent<T>();
        updater.SetUpdate(mode);
        if (withValue)
            updater.SetValue(value);
        object.SetActive(true);
        return updater;
    }

    // 0.125, 0.25 and 0.5 are exact in binary, so rounding cannot add or lose a step. Declared
    // first because value and parent are created from it.
    Engine::Runtime runtime{Engine::RuntimeSettings{.fixedDeltaTime = 0.25f}};  // exact steps
    PositionAndRotationValue& value = runtime.CreateAsset<PositionAndRotationValue>("Pose");
    // The offset and turn make local and world pose differ, so a pose written as local would fail
    // ExpectPose.
    Engine::SceneObject& parent = [this]() -> Engine::SceneObject& {
        Engine::SceneObject& p = runtime.CreateObject("Parent");
        p.transform().SetPositionAndRotation({10, 0, 0},
                                             glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
        return p;
    }();
};

}  // namespace

TEST_F(PositionAndRotationUpdaterBaseTest, AppliesTheWorldPoseAtTheMomentItsModeNames) {
    struct Case {
        Mode mode;
        float frame;  // one frame of this length
        std::size_t calls;
    };
    // A 0.5 s frame runs two physics steps; a 0.125 s frame none.
    const Case cases[] = {
        {Mode::LateUpdate, 0.5f, 1},    {Mode::FixedUpdate, 0.5f, 2},  {Mode::EventUpdate, 0.5f, 0},
        {Mode::FixedUpdate, 0.125f, 0}, {Mode::LateUpdate, 0.125f, 1},
    };
    // The order of the rows matters: the 0.5 s frames use up whole steps, so the first 0.125 s
    // frame starts with no time left over and stays short of a step.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.frame);
        // Stores the pose without raising the change event, which is why the event row expects no
        // call.
        value.SetSilently(kFirst);
        auto& updater = Make<RecordingUpdater>(c.mode);
        updater.applyToo = true;
        runtime.Tick(c.frame);
        EXPECT_EQ(updater.poses.size(), c.calls);
        if (c.calls > 0)
            ExpectPose(updater.transform(), kFirst);
        Engine::DestroyImmediate(updater.sceneObject());
    }
}

// The value already holds a pose when the updater registers, yet that pose is not applied until
// someone writes.
TEST_F(PositionAndRotationUpdaterBaseTest, EventModeAppliesEveryWriteInOrderAndNothingAtRegistration) {
    value.SetSilently(kFirst);
    auto& updater = Make<RecordingUpdater>(Mode::EventUpdate);
    updater.applyToo = true;
    EXPECT_TRUE(updater.poses.empty());
    EXPECT_EQ(updater.transform().LocalPosition(), glm::vec3(0.0f));

    // Writes the pose the value already holds; it still counts as a change and gives a call.
    value.SetValue(kFirst);
    value.SetValue(kSecond);
    ASSERT_EQ(updater.poses.size(), 2u);
    EXPECT_EQ(updater.poses[0], kFirst);
    EXPECT_EQ(updater.poses[1], kSecond);
    ExpectPose(updater.transform(), kSecond);
    runtime.Tick(0.5f);
    EXPECT_EQ(updater.poses.size(), 2u);
}

// The totals follow the modes: 1 after a late update, plus 2 physics steps makes 3, plus 1 late
// update makes 4. An updater that still ran its old mode as well would give more.
TEST_F(PositionAndRotationUpdaterBaseTest, AModeChangedAtRunTimeSwitchesMomentsAtOnce) {
    auto& updater = Make<RecordingUpdater>(Mode::LateUpdate);
    runtime.Tick(0.5f);
    EXPECT_EQ(updater.poses.size(), 1u);
    updater.SetUpdate(Mode::FixedUpdate);
    runtime.Tick(0.5f);
    EXPECT_EQ(updater.poses.size(), 3u);
    updater.SetUpdate(Mode::LateUpdate);
    runtime.Tick(0.125f);
    EXPECT_EQ(updater.poses.size(), 4u);
}

// With applyToo false the override never calls the base, so the pose is recorded but the transform
// stays at its local origin.
TEST_F(PositionAndRotationUpdaterBaseTest, AnOverrideReplacesTheTransformWrite) {
    value.SetSilently(kFirst);
    auto& updater = Make<RecordingUpdater>(Mode::LateUpdate);
    runtime.Tick(0.5f);
    EXPECT_EQ(updater.poses.size(), 1u);
    EXPECT_EQ(updater.transform().LocalPosition(), glm::vec3(0.0f));
}

// A missing value fails before OnChange is reached, and the updater goes on trying: two frames
// give 2 exceptions in the late update and 2 x 2 = 4 in the fixed one. Event mode has nothing to
// listen to and stays silent.
TEST_F(PositionAndRotationUpdaterBaseTest, WithoutAValueFrameModesFailEachTimeAndEventModeDoesNothing) {
    for (Mode mode : {Mode::LateUpdate, Mode::FixedUpdate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto& updater = Make<RecordingUpdater>(mode, false);
        Engine::Log::Capture log;
        runtime.Tick(0.5f);
        runtime.Tick(0.5f);
        EXPECT_TRUE(updater.poses.empty());
        const std::size_t expected = mode == Mode::LateUpdate ? 2u : 4u;
        ASSERT_EQ(log.Entries().size(), expected);
        for (const Engine::LogEntry& entry : log.Entries())
            EXPECT_EQ(entry.level, Engine::LogLevel::Exception);
        // Otherwise this updater would go on failing and add its entries to the next capture.
        Engine::DestroyImmediate(updater.sceneObject());
    }
    auto& updater = Make<RecordingUpdater>(Mode::EventUpdate, false);
    Engine::Log::Capture log;
    runtime.Tick(0.5f);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(updater.poses.empty());
}

// The updater began listening in event mode and is in another mode when it is destroyed, so
// detaching must not depend on the current mode. The one call on the kept updater proves that the
// write did raise the event.
TEST_F(PositionAndRotationUpdaterBaseTest, ADestroyedUpdaterStopsListeningEvenAfterItsModeChanged) {
    auto& kept = Make<RecordingUpdater>(Mode::EventUpdate);
    auto& destroyed = Make<RecordingUpdater>(Mode::EventUpdate);
    destroyed.SetUpdate(Mode::LateUpdate);
    Engine::DestroyImmediate(destroyed.sceneObject());
    value.SetValue(kSecond);
    EXPECT_EQ(kept.poses.size(), 1u);
    EXPECT_TRUE(destroyed.poses.empty()) << "its memory lives until the end of the frame";
}
