/*
 * Gives tests a game that plays in a hidden window, with helpers that fill its scene and read back
 * what was drawn. SetUp builds the Runtime and then the WindowedGame on top of it; TearDown
 * destroys them in the opposite order. A test adds a camera and meshes, runs frames, and then
 * takes a screenshot or a single pixel of the last frame.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/WindowedGame.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "ImageComparison.h"

namespace Testing {

constexpr float kFrame = 1.0f / 60.0f;

// A variable that is set but empty counts as no display.
inline bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A Runtime played in a small hidden window with software OpenGL and fixed frame durations, so that every
// run draws the same pixels. Skips the test when there is no display (ctest runs these under xvfb-run).
class WindowFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kSize{360, 640};

    void SetUp() override {
        // GTEST_SKIP returns from this function alone and leaves runtime and game null, so a
        // derived SetUp has to check IsSkipped before it uses them.
        if (!HasDisplay())
            GTEST_SKIP()
                << "no display (DISPLAY is not set): run through Tools/with-display, which uses xvfb-run";
        // The references were drawn by Mesa's llvmpipe; a hardware driver rounds differently.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{.backgroundThreads = false});
        Engine::WindowSettings settings;
        settings.size = kSize;
        settings.hidden = true;
        settings.fixedDeltaTime = kFrame;
        // Read once, here: a derived fixture has to change the member before SetUp runs.
        settings.runWhilePaused = runWhilePaused;
        game = std::make_unique<Engine::WindowedGame>(*runtime, settings);
    }

    void TearDown() override {
        game.reset();
        runtime.reset();
    }

    // A failed ASSERT_TRUE leaves only this helper: the remaining frames are not run, but the
    // calling test goes on.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(game->Frame());
    }

    // The size comes from the renderer's frame and not from kSize, so it also holds after the
    // window was resized.
    RgbImage Screenshot() const {
        RgbImage image;
        game->GetRenderer().ReadPixels(image.pixels);
        image.width = game->GetRenderer().FrameSize().x;
        image.height = game->GetRenderer().FrameSize().y;
        return image;
    }

    // The colour at a screen point (pixels, origin at the bottom left) of the last frame.
    glm::ivec3 PixelAt(glm::vec2 screen) const {
        const RgbImage image = Screenshot();
        // Image rows count from the top, so y is flipped: in a frame 640 high, screen y 0 is row
        // 639 and y 639.5 is row 0. The point must lie inside the frame, as it is not checked
        // here.
        const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
        const std::uint8_t* pixel = image.At(x, y);
        return {pixel[0], pixel[1], pixel[2]};
    }

    Engine::Camera& AddCamera(const glm::vec3& position, const glm::vec3& target) {
        Engine::SceneObject& object = runtime->CreateObject("Camera");
        object.transform().SetPosition(position);
        // Comes after SetPosition, since the direction to the target depends on where the camera
        // stands.
        object.transform().LookAt(target);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.SetMain(true);
        return camera;
    }

    // The default rotation is the identity: this glm constructor takes w first.
    Engine::MeshRenderer& AddMesh(const std::string& name, Engine::PrimitiveType primitive,
                                  const glm::vec3& position, const glm::vec4& color,
                                  const glm::vec3& scale = glm::vec3(1.0f),
                                  const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        Engine::SceneObject& object = runtime->CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetRotation(rotation);
        object.transform().SetLocalScale(scale);
        Engine::MeshRenderer& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetPrimitive(primitive);
        renderer.SetColor(color);
        return renderer;
    }

    bool runWhilePaused = true;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::WindowedGame> game;
};

}  // namespace Testing
