// The examples of Docs/Cameras.md: the main camera, virtual cameras and the brain that shows them.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "Engine/Cameras/BlendDefinition.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Ray.h"

namespace {

constexpr float kFrame = 0.25f;

}  // namespace

TEST(GuideCameras, TheMainCameraConvertsBetweenWorldAndScreen) {
    // [cameras-main]
    Engine::Runtime runtime;  // headless: the screen is 720 x 1280
    Engine::SceneObject& eye = runtime.CreateObject("camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Engine::Camera>().SetMain(true);

    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(screen.x, 360.0f);  // pixels from the bottom left
    EXPECT_FLOAT_EQ(screen.y, 640.0f);
    EXPECT_FLOAT_EQ(screen.z, 10.0f);  // depth along the camera's forward
    const Engine::Ray ray = camera->ScreenPointToRay({360, 640});
    EXPECT_FLOAT_EQ(ray.direction.z, 1.0f);
    // [cameras-main]
}

TEST(GuideCameras, TheBrainShowsTheVirtualCameraOfHighestPriority) {
    // [cameras-brain]
    Engine::Runtime runtime;
    Engine::SceneObject& eye = runtime.CreateObject("camera");
    eye.AddComponent<Engine::Camera>().SetMain(true);
    Engine::CameraBrain& brain = eye.AddComponent<Engine::CameraBrain>();
    brain.SetDefaultBlend(Engine::BlendDefinition{Engine::BlendStyle::Linear, 1.0f});

    Engine::SceneObject& wide = runtime.CreateObject("wide");
    wide.transform().SetPosition({0, 5, -20});
    Engine::VirtualCamera& wideCamera = wide.AddComponent<Engine::VirtualCamera>();
    Engine::SceneObject& close = runtime.CreateObject("close");
    close.transform().SetPosition({0, 1, -4});
    Engine::VirtualCamera& closeCamera = close.AddComponent<Engine::VirtualCamera>();
    closeCamera.SetPriority(-1);

    runtime.Tick(kFrame);  // the first live camera is cut to
    EXPECT_EQ(brain.LiveCamera(), &wideCamera);
    EXPECT_EQ(eye.transform().Position(), glm::vec3(0, 5, -20));

    closeCamera.SetPriority(10);
    runtime.Tick(kFrame);
    EXPECT_EQ(brain.LiveCamera(), &closeCamera);
    EXPECT_TRUE(brain.IsBlending());  // over one second, from the wide view
    for (int frame = 0; frame < 5; ++frame)
        runtime.Tick(kFrame);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(eye.transform().Position(), glm::vec3(0, 1, -4));
    // [cameras-brain]
}
