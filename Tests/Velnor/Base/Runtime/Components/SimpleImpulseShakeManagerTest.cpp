/*
 * Drives the shake manager through a real runtime, from collecting impulse sources to the movement
 * of the main camera. The fixture builds the scene in two steps, a camera and then a hierarchy of
 * named sources with the manager on its root. A shake is checked through the impulse list of the
 * runtime's ImpulseWorld service, or by ticking frames and watching the camera's transform. Tests
 * that need a camera create it before the manager; one leaves it out on purpose.
 */
#include "Velnor/Base/Components/SimpleImpulseShakeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Cameras/ImpulseWorld.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/VelnorBaseLayer.h"

using Engine::ImpulseSource;
using Velnor::Base::SimpleImpulseShakeManager;

namespace {

// A main camera, and a manager named "Shakes" that carries a source itself; below it "Hit", an inactive
// "Boom" and, one level further down, "Rumble".
class SimpleImpulseShakeManagerTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the layer is registered before a fixture
    // creates components from it.
    static void SetUpTestSuite() { Velnor::Base::RegisterLayer(); }

    Engine::Camera& MakeCamera() {
        Engine::SceneObject& object = runtime.CreateObject("Main Camera");
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.SetMain(true);
        return camera;
    }

    // The default names give the keys Shakes, Hit, Boom and Rumble. Rumble is created only when a
    // child is called Boom, so a custom list without that name yields just the root and the listed
    // children.
    SimpleImpulseShakeManager& MakeManager(const std::vector<std::string>& childNames = {"Hit", "Boom"}) {
        // The root starts inactive and is switched on last, so the manager becomes active with the
        // whole hierarchy of sources already in place.
        Engine::SceneObject& root = runtime.CreateObject("Shakes", nullptr, false);
        root.AddComponent<ImpulseSource>();
        for (const std::string& name : childNames)
            runtime.CreateObject(name, &root.transform()).AddComponent<ImpulseSource>();
        if (Engine::Transform* boom = root.transform().Find("Boom")) {
            // Boom is switched off before Rumble is added below it, which gives one source
            // inactive by itself and one inactive through its parent.
            boom->sceneObject().SetActive(false);
            runtime.CreateObject("Rumble", boom).AddComponent<ImpulseSource>();
        }
        auto& manager = root.AddComponent<SimpleImpulseShakeManager>();
        root.SetActive(true);
        return manager;
    }

    // Searches inactive objects too, since Boom and Rumble would otherwise not be found. The first
    // match wins, and null means that no source has the name.
    static ImpulseSource* Source(SimpleImpulseShakeManager& manager, const std::string& name) {
        for (ImpulseSource* source : manager.GetComponentsInChildren<ImpulseSource>(true)) {
            if (source->sceneObject().Name() == name)
                return source;
        }
        return nullptr;
    }

    const std::vector<Engine::ImpulseEvent>& Impulses() {
        return runtime.Service<Engine::ImpulseWorld>().Impulses();
    }

    // GoogleTest builds a new fixture for each test, so objects and impulses from one test don't
    // reach the next.
    Engine::Runtime runtime;
};

}  // namespace

TEST_F(SimpleImpulseShakeManagerTest, CollectsTheSourcesOnItsObjectAndBelowInactiveOnesIncluded) {
    Engine::Camera& camera = MakeCamera();
    SimpleImpulseShakeManager& manager = MakeManager();
    EXPECT_EQ(manager.ShakeCamera(), &camera);
    std::vector<std::string> keys;
    for (const auto& [key, source] : manager.Shakes()) {
        keys.push_back(key);
        EXPECT_EQ(source->sceneObject().Name(), key);
    }
    // Sorting makes the comparison independent of the order in which the manager's container is
    // walked.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Boom", "Hit", "Rumble", "Shakes"}));
    EXPECT_EQ(SimpleImpulseShakeManager::Instance().Get(), &manager);
}

TEST_F(SimpleImpulseShakeManagerTest, ShakeFiresTheNamedSourceAtTheCameraPointingDownItsUpAxis) {
    Engine::Camera& camera = MakeCamera();
    SimpleImpulseShakeManager& manager = MakeManager();
    // Tilted so that its up direction is (0, 0.6, 0.8), and moved after the manager was created.
    camera.transform().SetRotation(glm::angleAxis(std::atan2(0.8f, 0.6f), glm::vec3(1, 0, 0)));
    // Position and rotation change after the manager exists, so a pose remembered at creation
    // would fail the checks below.
    camera.transform().SetPosition({1, 2, 3});

    for (const char* key : {"Boom", "Rumble"}) {
        SCOPED_TRACE(key);
        manager.Shake(key);
        // The newest impulse is the last in the list. The reference is fetched again on each pass
        // because the next shake can grow the vector and invalidate it.
        const Engine::ImpulseEvent& fired = Impulses().back();
        EXPECT_EQ(fired.source, Source(manager, key));
        EXPECT_LT(glm::distance(fired.position, glm::vec3(1, 2, 3)), 1e-5f);
        // The velocity is the camera's up direction negated: (0, 0.6, 0.8) becomes (0, -0.6,
        // -0.8).
        EXPECT_LT(glm::distance(fired.velocity, glm::vec3(0, -0.6f, -0.8f)), 1e-5f);
    }
}

TEST_F(SimpleImpulseShakeManagerTest, UnknownKeysAndKeysDifferingInCaseDoNothingSilently) {
    MakeCamera();
    SimpleImpulseShakeManager& manager = MakeManager();
    Engine::Log::Capture capture;
    manager.Shake("hit");
    manager.Shake("Nothing");
    EXPECT_TRUE(Impulses().empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SimpleImpulseShakeManagerTest, ShakesReachTheListeningCamerasThroughTheBrain) {
    Engine::Camera& camera = MakeCamera();
    camera.sceneObject().AddComponent<Engine::CameraBrain>();
    auto& view = runtime.CreateObject("View").AddComponent<Engine::VirtualCamera>();
    view.sceneObject().AddComponent<Engine::ImpulseListener>();
    SimpleImpulseShakeManager& manager = MakeManager();
    runtime.Tick(1 / 60.f);
    manager.Shake("Hit");
    // Keeps the greatest distance from the origin over the 60 frames, one simulated second,
    // because the shake has to be seen while it runs.
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        runtime.Tick(1 / 60.f);
        largest = std::max(largest, glm::length(camera.transform().Position()));
    }
    EXPECT_GT(largest, 0.1f);
    // After that second the camera is exactly back at the origin, so the offset leaves no residue.
    // The virtual camera's own state doesn't contain the shake either.
    EXPECT_EQ(camera.transform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(view.State().position, glm::vec3(0.0f));
}

TEST_F(SimpleImpulseShakeManagerTest, ADuplicateNameFailsAtCreationAndTheSourcesBeforeItStay) {
    MakeCamera();
    Engine::Log::Capture capture;
    SimpleImpulseShakeManager& manager = MakeManager({"Hit", "Kick", "Hit", "Late"});
    const std::vector<std::string> failures = capture.Messages(Engine::LogLevel::Exception);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("two impulse sources are named \"Hit\""), std::string::npos) << failures[0];
    // The root's Shakes, the first Hit and Kick are stored. The second Hit stops the collection,
    // so Late is never reached.
    EXPECT_EQ(manager.Shakes().size(), 3u);
    EXPECT_EQ(manager.Shakes().count("Late"), 0u);
    manager.Shake("Kick");
    EXPECT_EQ(Impulses().size(), 1u);
}

TEST_F(SimpleImpulseShakeManagerTest, AKnownShakeWithoutAMainCameraIsAConfigurationError) {
    SimpleImpulseShakeManager& manager = MakeManager();
    EXPECT_EQ(manager.ShakeCamera(), nullptr);
    // An unknown key returns before the camera is needed, so it doesn't throw even here. A known
    // key gets as far as the missing camera and does.
    EXPECT_NO_THROW(manager.Shake("Unknown"));
    EXPECT_THROW(manager.Shake("Hit"), Engine::MissingReference);
}
