/*
 * Loads a canvas template from JSON and checks that what was authored there turns up in working UI
 * elements. The fixture writes the template and registers the types first; a test then loads it
 * with Assets::LoadTemplate, instantiates it into its own Runtime and looks its objects up by name
 * under the canvas. One test drives the button with scripted taps, another reads the image and
 * label back. The last needs no content and sets an image's fill amount directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/EngineTypes.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiTypes.h"
#include "Support/AssetFolder.h"
#include "UiFixture.h"

namespace {

// A canvas template with one of each UI element, in a temporary Assets/ folder.
class UiContentTest : public ::testing::Test {
protected:
    UiContentTest() {
        // Ids number objects and components alike, so a ref can name either: the button's first
        // call targets object 3, Window, and its second the Label component 5 inside Title. Title
        // itself has no id, as nothing refers to it.
        assets.Write("ui/Screen.template.json", R"({"objects": [
            {"id": 1, "name": "Screen", "components": [{"type": "Engine::Canvas", "referenceResolution": [360, 640]}]},
            {"id": 2, "name": "Close", "parent": {"ref": 1}, "components": [
                {"type": "Engine::UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                 "sizeDelta": [80, 40], "anchoredPosition": [-10, -10]},
                {"type": "Engine::Button", "onClick": [{"target": {"ref": 3}, "method": "SetActive", "argument": false},
                                                       {"target": {"ref": 5}, "method": "SetText", "argument": "closed"}]}]},
            {"id": 3, "name": "Window", "parent": {"ref": 1}, "components": [
                {"type": "Engine::UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
                {"id": 4, "type": "Engine::Image", "fillAmount": 1.7, "fillMethod": "Radial", "picture": "ui/window.png"}]},
            {"name": "Title", "parent": {"ref": 1}, "components": [
                {"id": 5, "type": "Engine::Label", "text": "Hello", "fontSize": 48, "color": "#FF0000",
                 "alignment": "TopLeft"}]}
        ]})");
        Engine::RegisterEngineTypes();
        Engine::RegisterCameraTypes();
        Engine::RegisterUiTypes();
    }
    Testing::AssetFolder assets{"zandor-ui"};
};

}  // namespace

TEST_F(UiContentTest, AnAuthoredButtonRunsItsCallsAndKeepsTheTapFromTheScene) {
    Engine::Runtime runtime;
    Engine::ScriptedInput script;
    Engine::Input::AddSource(script);
    int taps = 0;
    runtime.CreateObject("Taps").AddComponent<Engine::TapSource>().OnFingerTap().AddListener(
        [&](Engine::Finger&) { ++taps; });
    Engine::Canvas& canvas =
        Engine::Instantiate(Engine::Assets::LoadTemplate<Engine::Canvas>("ui/Screen.template.json"));
    Engine::Transform& screen = canvas.transform();

    // The 360 x 640 reference resolution doubles on the 720 x 1280 screen: the button's top right corner
    // sits 20 pixels in from the screen's.
    EXPECT_EQ(canvas.ScaleFactor(), 2.0f);
    Engine::UiRect& close = *screen.Find("Close")->GetComponent<Engine::UiRect>();
    Testing::ExpectNear(close.WorldCorners()[2], {700, 1260, 0});
    // The 80 x 40 size doubles to 160 x 80 pixels, so from the corner at (700, 1260) the rectangle
    // reaches down to (540, 1180).
    Testing::ExpectNear(close.WorldCorners()[0], {540, 1180, 0});

    // The first tap lands inside the button, the second outside it, in the lower half of the
    // screen that Window covers until the button's first call switches it off. Only the second may
    // be counted.
    script.Tap(2, {650, 1220});
    script.Tap(6, {100, 100});
    for (int i = 0; i < 8; ++i)
        runtime.Tick(Testing::kFrame);
    // Find has to reach Window even though it is inactive by now.
    EXPECT_FALSE(screen.Find("Window")->sceneObject().ActiveSelf());
    EXPECT_EQ(screen.Find("Title")->GetComponent<Engine::Label>()->Text(), "closed");
    EXPECT_EQ(taps, 1) << "the tap on the button never reaches the tap source";
}

TEST_F(UiContentTest, ReadsImagesAndLabelsWithTheFillAmountClamped) {
    Engine::Runtime runtime;
    Engine::Canvas& canvas =
        Engine::Instantiate(Engine::Assets::LoadTemplate<Engine::Canvas>("ui/Screen.template.json"));
    const Engine::Image& image = *canvas.transform().Find("Window")->GetComponent<Engine::Image>();
    // The template asks for 1.7, which comes out as 1.0.
    EXPECT_EQ(image.FillAmount(), 1.0f);
    EXPECT_EQ(image.Method(), Engine::FillMethod::Radial);
    EXPECT_EQ(image.Picture(), "ui/window.png");
    const Engine::Label& label = *canvas.transform().Find("Title")->GetComponent<Engine::Label>();
    EXPECT_EQ(label.Text(), "Hello");
    EXPECT_EQ(label.FontSize(), 48.0f);
    EXPECT_EQ(label.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(label.Alignment(), Engine::TextAlignment::TopLeft);
}

TEST(Image, ClampsTheFillAmountToZeroToOne) {
    struct Case {
        float set;
        float read;
    };
    // NaN needs its own case: every ordering comparison with it is false, so a clamp made of plain
    // comparisons can let it through. Here it must read as 0.
    const std::vector<Case> cases = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                                     {-0.5f, 0.0f},  {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    Engine::Runtime runtime;
    Engine::Image& image = runtime.CreateObject("Bar").AddComponent<Engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.read);
    }
}
