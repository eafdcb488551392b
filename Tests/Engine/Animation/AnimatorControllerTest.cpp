/*
 * Checks that animation data written as JSON turns into working engine objects. The tests write
 * asset files through the content fixture, load them by path, and then inspect the result or the
 * ContentError that the load raises. One controller text is the common source: one test plays it
 * as it stands on a small object tree, while two others corrupt a single string in a copy of it.
 * The last test loads a plain data asset that holds a curve and a gradient.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/Curve.h"
#include "Engine/Animation/Gradient.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"

namespace {

// Content that names curves and gradients as fields.
struct Look : Engine::DataAsset {
    Engine::Curve fade;
    Engine::Gradient tint;
    // The quoted field names are the JSON keys, and the type name is what the file's "type" entry
    // has to say.
    static void Describe(Engine::TypeBuilder<Look>& type) {
        type.Name("Testing::Look").Field<&Look::fade>("fade").Field<&Look::tint>("tint");
    }
};

class AnimatorContentTest : public Testing::ContentTest {
protected:
    // A file names its type as a string, so both registrations must come before the first Load.
    AnimatorContentTest() {
        Engine::RegisterAnimationTypes();
        Engine::TypeRegistry::Register<Look>();
    }
};

// Both tangents of 2 equal the slope from (0, 0) to (1, 2), so the lid's y is simply twice the
// clip time.
const char* const LidController = R"({
  "type": "Engine::AnimatorController",
  "parameters": [
    {"name": "Open", "type": "Trigger"},
    {"name": "Speed", "type": "Float", "defaultFloat": 1.5}
  ],
  "clips": [
    {"name": "Opening", "length": 1, "curves": [
      {"path": "Lid", "property": "localPosition", "channel": "y",
       "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 2, "inTangent": 2}]}}
    ]}
  ],
  "states": [
    {"name": "Closed"},
    {"name": "Opening", "clip": "Opening"}
  ],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open", "mode": "True"}]}
  ],
  "entryState": "Closed"
})";

}  // namespace

TEST_F(AnimatorContentTest, AnAuthoredControllerLoadsAndRuns) {
    Write("Animations/Lid.asset.json", LidController);
    auto& controller = Engine::Assets::Load<Engine::AnimatorController>("Animations/Lid.asset.json");
    EXPECT_TRUE(controller.IsCompiled());
    ASSERT_EQ(controller.States().size(), 2u);
    EXPECT_EQ(controller.Parameters()[1].defaultFloat, 1.5f);
    EXPECT_EQ(controller.FindState("Opening"), 1);

    // Created inactive, so the controller is set before the animator first becomes active.
    auto& box = runtime.CreateObject("Box", nullptr, false);
    auto& lid = runtime.CreateObject("Lid", &box.transform());
    auto& animator = box.AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    box.SetActive(true);
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);

    runtime.Tick(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    animator.SetTrigger("Open");
    // This step only enters Opening, at time 0. The next one advances it to 0.25 s, where the
    // curve gives 2 * 0.25 = 0.5.
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 0.5f);
}

TEST_F(AnimatorContentTest, AControllerWithABrokenReferenceIsReportedWhenLoaded) {
    std::string text = LidController;
    // 15 is the length of the replaced text with its quotes, so it has to follow any change to the
    // search string.
    text.replace(text.find("\"to\": \"Opening\""), 15, "\"to\": \"Opened\"");
    Write("Animations/Broken.asset.json", text);
    try {
        Engine::Assets::Load<Engine::AnimatorController>("Animations/Broken.asset.json");
        ADD_FAILURE() << "no error";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.what(), Shown("Animations/Broken.asset.json") +
                                    ": /: AnimatorController \"Broken\": transition 0 (from "
                                    "\"Closed\" to \"Opened\") goes to \"Opened\", which is not a state");
    }
    // A load that fails must not leave a half-made controller behind among the loaded objects.
    EXPECT_TRUE(Engine::FindAllLoaded<Engine::AnimatorController>().empty());
}

TEST_F(AnimatorContentTest, AnUnknownConditionModeIsAContentError) {
    std::string text = LidController;
    text.replace(text.find("\"mode\": \"True\""), 14, "\"mode\": \"Yes\"");
    Write("Animations/Bad.asset.json", text);
    EXPECT_THROW(Engine::Assets::Load<Engine::AnimatorController>("Animations/Bad.asset.json"),
                 Engine::ContentError);
}

TEST_F(AnimatorContentTest, CurvesAndGradientsAreFieldsContentCanAuthor) {
    Write("Looks/Fade.asset.json", R"({
      "type": "Testing::Look",
      "fade": {"keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1, "weightedMode": "None"}]},
      "tint": {"mode": "Fixed", "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 0, 1, 1], "time": 1}],
               "alphaKeys": [{"alpha": 0.5, "time": 0}]}
    })");
    auto& look = Engine::Assets::Load<Look>("Looks/Fade.asset.json");
    ASSERT_EQ(look.fade.KeyCount(), 2u);
    EXPECT_EQ(look.fade.Key(0).time, 0.0f);  // sorted
    EXPECT_EQ(look.fade.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(look.tint.Mode(), Engine::GradientMode::Fixed);
    // In Fixed mode the colour stays at the key already passed, red, instead of mixing towards
    // blue. The only alpha key applies at every time.
    EXPECT_EQ(look.tint.Evaluate(0.5f), glm::vec4(1, 0, 0, 0.5f));

    // The misspelt "key" must fail the load rather than quietly give an empty curve.
    Write("Looks/Typo.asset.json", R"({"type": "Testing::Look", "fade": {"key": []}})");
    EXPECT_THROW(Engine::Assets::Load<Look>("Looks/Typo.asset.json"), Engine::ContentError);
}
