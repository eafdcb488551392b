/*
 * Loads a scene from JSON and checks that the input and camera components take their authored
 * values and that authored calls run. The fixture registers the component types, the test writes
 * the scene file and loads it by name, and a scripted tap then sets off the chain. The tap source
 * calls Select on the die's Selectable, whose onSelected call deactivates the hint object.
 */
#include <gtest/gtest.h>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputTypes.h"
#include "Engine/Input/ScreenSelector.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Input/TapSource.h"

namespace {

// A tap anywhere selects the die (through the tap source's authored call), whose selection hides its hint.
const char* const kScene = R"({
  "objects": [
    {"name": "Camera", "components": [
      {"type": "Engine::Camera", "isMain": true, "orthographic": true, "fieldOfView": 40,
       "orthographicSize": 3, "nearClipPlane": 0.5, "farClipPlane": 80}]},
    {"name": "Level", "components": [
      {"type": "Engine::TapSource", "maxTapDuration": 0.5, "maxTapDistance": 40,
       "onFingerTap": [{"target": {"ref": 2}, "method": "Select"}]},
      {"type": "Engine::ScreenSelector", "layerMask": 256}]},
    {"id": 1, "name": "Die", "components": [
      {"id": 2, "type": "Engine::Selectable",
       "onSelected": [{"target": {"ref": 3}, "method": "SetActive", "argument": false}]}]},
    {"id": 3, "name": "Hint", "parent": {"ref": 1}}
  ]
})";

class InputTypes : public Testing::ContentTest {
protected:
    // The scene names its components by type strings, so the types are registered here, before a
    // test body loads anything.
    InputTypes() {
        Engine::RegisterCameraTypes();
        Engine::RegisterInputTypes();
    }
};

}  // namespace

TEST_F(InputTypes, AuthoredFieldsAndCallsAreRead) {
    Write("scenes/Taps.scene.json", kScene);
    Engine::Scenes::Load("Taps");

    const auto cameras = Engine::FindAll<Engine::Camera>();
    ASSERT_EQ(cameras.size(), 1u);
    const Engine::Camera& camera = *cameras[0];
    EXPECT_EQ(Engine::Camera::Main(), &camera);
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 3.0f);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 80.0f);

    const auto tapSources = Engine::FindAll<Engine::TapSource>();
    ASSERT_EQ(tapSources.size(), 1u);
    EXPECT_FLOAT_EQ(tapSources[0]->MaxTapDuration(), 0.5f);
    EXPECT_FLOAT_EQ(tapSources[0]->MaxTapDistance(), 40.0f);
    ASSERT_EQ(Engine::FindAll<Engine::ScreenSelector>().size(), 1u);
    // 256 is 1 << 8, a mask with only bit 8 set.
    EXPECT_EQ(Engine::FindAll<Engine::ScreenSelector>()[0]->Mask().value, 256u);

    Engine::ScriptedInput script;
    Engine::Input::AddSource(script);
    // The tap source's authored call targets the Selectable directly, so this position does not
    // have to lie over the die, which has no collider. The press is due in frame 2 and the
    // release, one frame later by default, in frame 3; the tap counts at the release, and four
    // ticks go past it.
    script.Tap(2, {100, 100});
    const auto selectables = Engine::FindAll<Engine::Selectable>();
    ASSERT_EQ(selectables.size(), 1u);
    Engine::Transform* hint = selectables[0]->transform().Find("Hint");
    ASSERT_NE(hint, nullptr);
    for (int i = 0; i < 4; ++i)
        runtime.Tick(1.0f / 60.0f);
    EXPECT_FALSE(hint->sceneObject().ActiveSelf());
}
