/*
 * Checks that the camera components can be authored as JSON: a template is written to disk,
 * loaded, instantiated, and each component's fields are read back through its getters. The fixture
 * registers the camera types first, since the loader has to know the type names used in the
 * template. The expected values repeat those in the JSON, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include "../Content/ContentFixture.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/Instantiate.h"

namespace {

// An id is given only to objects that others refer to: "Shot" as parent, "Hero" as parented,
// followed and looked at. Enum fields are written by name, and masks as plain integers.
const char* const kShot = R"({
  "objects": [
    {"id": 1, "name": "Shot", "components": [
      {"type": "Engine::Camera", "isMain": true},
      {"type": "Engine::CameraBrain", "layers": 8,
       "defaultBlend": {"style": "Linear", "duration": 0.5},
       "customBlends": [{"from": "Wide", "to": "", "blend": {"style": "Cut", "duration": 0}}]}
    ]},
    {"id": 2, "name": "Hero", "parent": {"ref": 1}},
    {"name": "Wide", "parent": {"ref": 1}, "components": [
      {"type": "Engine::VirtualCamera", "priority": 3,
       "lens": {"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 300, "orthographicSize": 2},
       "follow": {"ref": 2}, "followOffset": [0, 2, -6], "lookAt": {"ref": 2},
       "positionDamping": [1, 0.5, 0], "rotationDamping": 0.25},
      {"type": "Engine::ImpulseListener", "channelMask": 6, "gain": 1.5, "range": 20}
    ]},
    {"name": "Blast", "parent": {"ref": 1}, "components": [
      {"type": "Engine::ImpulseSource", "channel": 2, "seed": 9,
       "signal": {"shape": "Explosion", "amplitude": 0.4, "frequency": 20, "duration": 0.8, "decay": 3}}
    ]}
  ]
})";

// Content with the camera types registered as well.
class CameraTypes : public Testing::ContentTest {
protected:
    // Runs after the base fixture's constructor and before the test body, so the types are known
    // by the time anything is loaded.
    CameraTypes() { Engine::RegisterCameraTypes(); }
};

}  // namespace

TEST_F(CameraTypes, CameraClassesLoadTheirAuthoredFields) {
    Write("templates/Shot.template.json", kShot);
    // The template is requested by its root's CameraBrain, so instantiating it yields that
    // component, and the rest is reached through the hierarchy.
    auto& brain = Engine::Instantiate(
        Engine::Assets::LoadTemplate<Engine::CameraBrain>("templates/Shot.template.json"));
    // Layers 8 is 1 << 3, the mask of layer 3 alone.
    EXPECT_EQ(brain.Layers(), Engine::LayerMask::Of(3));
    EXPECT_EQ(brain.DefaultBlend().style, Engine::BlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain.DefaultBlend().duration, 0.5f);
    // Stops the test here if the list is empty, as indexing it below would be undefined.
    ASSERT_EQ(brain.CustomBlends().size(), 1u);
    EXPECT_EQ(brain.CustomBlends()[0].from, "Wide");
    EXPECT_EQ(brain.CustomBlends()[0].blend.style, Engine::BlendStyle::Cut);

    auto* camera = brain.GetComponentInChildren<Engine::VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    // Looked up in the instance, so the comparisons below also prove that both references were
    // resolved to the new copy of "Hero".
    const Engine::Transform* hero = brain.transform().Find("Hero");
    EXPECT_EQ(camera->Priority(), 3);
    // Values in the order field of view, near plane, far plane, orthographic size.
    EXPECT_EQ(camera->Lens(), (Engine::LensSettings{40.0f, 0.5f, 300.0f, 2.0f}));
    EXPECT_EQ(camera->Follow(), hero);
    EXPECT_EQ(camera->LookAt(), hero);
    // Exact comparison works for these vectors because their components have exact float values.
    // Numbers such as 0.4 and 0.8 below do not, so they are compared with a tolerance of a few
    // units in the last place.
    EXPECT_EQ(camera->FollowOffset(), glm::vec3(0, 2, -6));
    EXPECT_EQ(camera->PositionDamping(), glm::vec3(1, 0.5f, 0));
    EXPECT_FLOAT_EQ(camera->RotationDamping(), 0.25f);

    // Searched on the virtual camera's own object, where the listener was authored.
    auto* listener = camera->GetComponent<Engine::ImpulseListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->ChannelMask().value, 6u);
    EXPECT_FLOAT_EQ(listener->Gain(), 1.5f);
    EXPECT_FLOAT_EQ(listener->Range(), 20.0f);

    auto* source = brain.GetComponentInChildren<Engine::ImpulseSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Channel().value, 2u);
    EXPECT_EQ(source->Seed(), 9);
    EXPECT_EQ(source->Signal().shape, Engine::ImpulseShape::Explosion);
    EXPECT_FLOAT_EQ(source->Signal().amplitude, 0.4f);
    EXPECT_FLOAT_EQ(source->Signal().frequency, 20.0f);
    EXPECT_FLOAT_EQ(source->Signal().duration, 0.8f);
    EXPECT_FLOAT_EQ(source->Signal().decay, 3.0f);
}
