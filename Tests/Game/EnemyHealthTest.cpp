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
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-5f;
}

class EnemyHealthTest : public Testing::GameTest {};

}  // namespace

TEST_F(EnemyHealthTest, TheHealthLabelTakesTheMainCamerasRotationAfterEveryFrame) {
    Engine::SceneObject& eye = runtime.CreateObject("Camera");
    eye.transform().SetPosition({0, 3, -10});
    eye.transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    eye.AddComponent<Engine::Camera>().SetMain(true);

    // The label hangs below a turned enemy, so its world rotation is not its local one.
    Engine::SceneObject& enemy = runtime.CreateObject("Enemy", nullptr, false);
    enemy.transform().SetRotation(glm::angleAxis(glm::radians(135.0f), glm::vec3(0, 1, 0)));
    Engine::SceneObject& number = runtime.CreateObject("Number", &enemy.transform());
    Engine::Label& label = number.AddComponent<Engine::Label>();
    label.SetText("3");
    auto& health = enemy.AddComponent<Velnor::Zandor::EnemyHealth>();
    health.numberTxt = label;
    enemy.SetActive(true);

    Run(1);
    EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
    eye.AddComponent<Swivel>();
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        const glm::quat before = eye.transform().Rotation();
        Run(1);
        ASSERT_FALSE(SameRotation(eye.transform().Rotation(), before)) << "the camera moved this frame";
        EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
    }
    EXPECT_EQ(label.Text(), "3");
}

TEST_F(EnemyHealthTest, AStillCameraLeavesTheLabelUnmarked) {
    Engine::SceneObject& eye = runtime.CreateObject("Camera");
    eye.transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    eye.AddComponent<Engine::Camera>().SetMain(true);
    Engine::SceneObject& enemy = runtime.CreateObject("Enemy", nullptr, false);
    enemy.transform().SetRotation(glm::angleAxis(glm::radians(135.0f), glm::vec3(0, 1, 0)));
    Engine::SceneObject& number = runtime.CreateObject("Number", &enemy.transform());
    Engine::Label& label = number.AddComponent<Engine::Label>();
    enemy.AddComponent<Velnor::Zandor::EnemyHealth>().numberTxt = label;
    enemy.SetActive(true);
    Run(1);

    const std::uint64_t version = number.transform().Version();
    Run(3);
    EXPECT_EQ(number.transform().Version(), version);
    EXPECT_TRUE(SameRotation(number.transform().Rotation(), eye.transform().Rotation()));
}
