/*
 * Checks that an enemy's health label keeps the world rotation of the main camera, and that it is
 * left alone while nothing moves. The fixture places the label below a turned enemy, and the tests
 * turn the camera, the enemy or the label and then run a frame, since the label catches up during
 * the tick. Rotations are compared in world space, and the transform's version shows whether it
 * was written at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Ui/Label.h"
#include "GameFixture.h"
#include "Scripts/EnemyHealth.h"

namespace {

// Turns its object a little about two axes every frame, before the label follows.
class Swivel : public Engine::Component {
protected:
    void OnFrame() override {
        const glm::quat step = glm::angleAxis(0.05f, glm::normalize(glm::vec3(1, 2, 0)));
        transform().SetRotation(step * transform().Rotation());
    }
};

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // The outer abs treats a quaternion and its negation as equal. One Swivel step of 0.05 rad
    // gives 1 - cos(0.025), about 3e-4, well above the limit, so a single frame's turn counts as a
    // difference.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-5f;
}

// A main camera and, below a turned enemy (so that the label's world rotation is not its local one), the
// enemy's health label.
class EnemyHealthTest : public Testing::GameTest {
protected:
    // The objects below are created by their member initialisers before this body runs. The enemy
    // starts inactive so that its label is assigned before activation.
    EnemyHealthTest() {
        eye.transform().SetPosition({0, 3, -10});
        eye.transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
        eye.AddComponent<Engine::Camera>().SetMain(true);
        enemy.transform().SetRotation(glm::angleAxis(glm::radians(135.0f), glm::vec3(0, 1, 0)));
        label.SetText("3");
        enemy.AddComponent<Velnor::Zandor::EnemyHealth>().numberTxt = label;
        enemy.SetActive(true);
    }

    Engine::SceneObject& eye = runtime.CreateObject("Camera");
    Engine::SceneObject& enemy = runtime.CreateObject("Enemy", nullptr, false);
    Engine::SceneObject& number = runtime.CreateObject("Number", &enemy.transform());
    Engine::Label& label = number.AddComponent<Engine::Label>();
};

}  // namespace

TEST_F(EnemyHealthTest, TheHealthLabelTakesTheMainCamerasRotationAfterEveryFrame) {
    Run(1);
    EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
    eye.AddComponent<Swivel>();
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        const glm::quat before = eye.transform().Rotation();
        Run(1);
        // Without this check a camera that stood still would let the next line pass on the
        // rotation of the frame before.
        ASSERT_FALSE(SameRotation(eye.transform().Rotation(), before)) << "the camera moved this frame";
        EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
    }
    EXPECT_EQ(label.Text(), "3");
}

TEST_F(EnemyHealthTest, AStillCameraLeavesTheLabelUnmarked) {
    Run(1);

    const std::uint64_t version = number.transform().Version();
    Run(3);
    // An equal rotation is not enough here: writing the same value again could still mark the
    // transform and whatever depends on it.
    EXPECT_EQ(number.transform().Version(), version);
    EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
}

// Once settled the label is not worked out again until something it follows, or the label itself, moved.
TEST_F(EnemyHealthTest, ASettledLabelFollowsAgainWhenTheEnemyOrTheLabelIsTurned) {
    struct Case {
        const char* name;
        Engine::SceneObject* turned;
    };
    for (const Case& c : {Case{"the enemy", &enemy}, Case{"the label", &number}, Case{"the camera", &eye}}) {
        SCOPED_TRACE(c.name);
        // Lets the label settle after the turn made by the case before, so the follow-up has to
        // come from this case's turn.
        Run(2);
        c.turned->transform().SetRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))) *
                                          c.turned->transform().Rotation());
        Run(1);
        EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
    }
}
