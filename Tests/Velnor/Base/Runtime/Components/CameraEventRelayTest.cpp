/*
 * Checks that camera events raised on the central bus reach a camera system through a relay
 * component. The fixture leaves the object holding the system inactive, so each test can add or
 * configure a relay before activation runs the hooks. Events are raised without a Tick and their
 * effect is checked straight after, so forwarding has to happen within Raise.
 */
#include "Velnor/Base/Components/CameraEventRelay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/VelnorBaseLayer.h"

using Engine::VirtualCamera;
using Velnor::Base::CameraEventRelay;
using Velnor::Base::CameraSystem;
using Velnor::Base::CentralBus;
using Velnor::Events::CameraTransitionEvent;
using Velnor::Events::RegisterCameraEvent;
using Velnor::Events::UnregisterCameraEvent;

namespace {

// A brain that cuts, and a camera system with the children "Near" (x = 0) and "Far" (x = 10).
class CameraEventRelayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Velnor::Base::RegisterLayer(); }

    CameraEventRelayTest() {
        Engine::SceneObject& shot = runtime.CreateObject("Main Camera");
        camera = &shot.AddComponent<Engine::Camera>();
        // With a cut of zero length the camera takes the new position at once, which lets a test
        // compare it without ticking through a blend.
        shot.AddComponent<Engine::CameraBrain>().SetDefaultBlend({Engine::BlendStyle::Cut, 0.0f});
        holder = &runtime.CreateObject("Cameras", nullptr, false);
        for (const char* name : {"Near", "Far"}) {
            Engine::SceneObject& child = runtime.CreateObject(name, &holder->transform());
            // The std::string makes this compare text; two const char pointers would compare
            // addresses.
            child.transform().SetPosition({name == std::string("Far") ? 10.0f : 0.0f, 0, 0});
            child.AddComponent<VirtualCamera>();
        }
        system = &holder->AddComponent<CameraSystem>();
    }

    std::size_t Listed() const { return system->Cameras().Count(); }

    Engine::Runtime runtime;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* holder = nullptr;
    CameraSystem* system = nullptr;
};

}  // namespace

TEST_F(CameraEventRelayTest, ForwardsTheCameraEventsToTheCameraSystemOnItsObject) {
    holder->AddComponent<CameraEventRelay>();
    holder->SetActive(true);
    // Created outside the holder, so the system does not list it until the register event arrives.
    VirtualCamera& extra = runtime.CreateObject("Extra").AddComponent<VirtualCamera>();

    CentralBus::Raise(CameraTransitionEvent("Far", CameraTransitionEvent::Transition::Cut));
    EXPECT_EQ(system->GetCurrentCameraName(), "Far");
    EXPECT_FLOAT_EQ(camera->transform().Position().x, 10.0f);

    CentralBus::Raise(RegisterCameraEvent(&extra));
    // Near and Far plus the extra one, which is appended at the end.
    ASSERT_EQ(Listed(), 3u);
    EXPECT_EQ(system->Cameras()[Listed() - 1], &extra);
    CentralBus::Raise(UnregisterCameraEvent(&extra));
    EXPECT_EQ(Listed(), 2u);
}

TEST_F(CameraEventRelayTest, ForwardsToAnAuthoredCameraSystemElsewhere) {
    auto& relay = runtime.CreateObject("Relay", nullptr, false).AddComponent<CameraEventRelay>();
    // Set while the relay's object is inactive, before its creation hook needs a target; this
    // object has no camera system of its own to fall back on.
    relay.SetTarget(system);
    holder->SetActive(true);
    relay.sceneObject().SetActive(true);
    CentralBus::Raise(CameraTransitionEvent("Far", CameraTransitionEvent::Transition::Blend));
    // Checks which camera object is active rather than the camera's position.
    EXPECT_TRUE(system->GetCamera("Far")->sceneObject().ActiveSelf());
    EXPECT_FALSE(system->GetCamera("Near")->sceneObject().ActiveSelf());
}

TEST_F(CameraEventRelayTest, StopsForwardingOnceDestroyed) {
    auto& relay = holder->AddComponent<CameraEventRelay>();
    holder->SetActive(true);
    VirtualCamera& extra = runtime.CreateObject("Extra").AddComponent<VirtualCamera>();
    // The relay reference must not be used after this. The object and its camera system live on,
    // so an unchanged count of 2 shows that the relay no longer forwards.
    Engine::DestroyImmediate(relay);
    CentralBus::Raise(RegisterCameraEvent(&extra));
    EXPECT_EQ(Listed(), 2u);
}

TEST_F(CameraEventRelayTest, WithoutACameraSystemCreationFailsAndNothingIsSubscribed) {
    Engine::Log::Capture capture;
    // The object is active, so the creation hook runs inside AddComponent. Its failure is logged
    // as an exception instead of reaching the test.
    runtime.CreateObject("Lonely").AddComponent<CameraEventRelay>();
    ASSERT_EQ(capture.Messages(Engine::LogLevel::Exception).size(), 1u);
    EXPECT_NE(capture.Messages(Engine::LogLevel::Exception)[0].find("CameraEventRelay on \"Lonely\""),
              std::string::npos);
    CentralBus::Raise(CameraTransitionEvent("Far", CameraTransitionEvent::Transition::Cut));
    // Still the one message from creation: a relay left subscribed without a target could have
    // added another here.
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Exception).size(), 1u);
}
