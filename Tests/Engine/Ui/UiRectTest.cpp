/*
 * Checks where UiRect puts a rectangle. Along each axis the size is the anchors' span of the
 * parent plus the size delta, and the pivot lands at the anchored position measured from the
 * anchors. Canvas tests cover the step above that: how screen size, reference resolution and match
 * give the scale, and how a camera places the canvas in the world. Some tests read straight after
 * a setter and others after a frame, since a read through UiRect is up to date while the plain
 * transform waits for a layout.
 */
#include "Engine/Ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/App.h"
#include "UiFixture.h"

using Engine::UiRect;
using Testing::AddRect;
using Testing::ExpectNear;
using Testing::Layout;

namespace {

class UiRectTest : public Testing::UiTest {};

}  // namespace

TEST_F(UiRectTest, LaysOutAnchorsPivotSizeAndPositionInTheCanvas) {
    struct Case {
        const char* name;
        Layout layout;
        glm::vec3 bottomLeft;
        glm::vec3 topRight;
    };
    // In the bottom strip the anchors span the full width of 720, the delta of -40 leaves 680, and
    // the pivot at half width centres it: x from 20 to 700. In height the anchors meet, so the
    // delta of 100 is the whole height, standing 30 above the bottom edge: y from 30 to 130.
    const std::vector<Case> cases = {
        {"centred by default", {}, {310, 590, 0}, {410, 690, 0}},
        {"stretched over the canvas",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
         {0, 0, 0},
         {720, 1280, 0}},
        {"top right corner, pivot on the corner",
         {.anchorMin = {1, 1},
          .anchorMax = {1, 1},
          .pivot = {1, 1},
          .sizeDelta = {200, 100},
          .anchoredPosition = {-10, -20}},
         {510, 1160, 0},
         {710, 1260, 0}},
        {"bottom strip with insets",
         {.anchorMin = {0, 0},
          .anchorMax = {1, 0},
          .pivot = {0.5f, 0},
          .sizeDelta = {-40, 100},
          .anchoredPosition = {0, 30}},
         {20, 30, 0},
         {700, 130, 0}},
        {"pivot at its own bottom left", {.pivot = {0, 0}}, {360, 640, 0}, {460, 740, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect& rect = AddRect(runtime, c.name, canvas.transform(), c.layout);
        const auto corners = rect.WorldCorners();
        // The corners run clockwise: bottom left, top left, top right, bottom right.
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y, 0});
        ExpectNear(corners[2], c.topRight);
        ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y, 0});
        EXPECT_EQ(rect.Size(), glm::vec2(c.topRight - c.bottomLeft));
    }
}

TEST_F(UiRectTest, ChildrenLayOutInTheirParentsRectangle) {
    // The quadrant spans x 0 to 360 and y 640 to 1280, and its lower half ends at y 960: anchors
    // are fractions of the parent, not of the canvas.
    UiRect& quadrant = AddRect(runtime, "TopLeft", canvas.transform(),
                               {.anchorMin = {0, 0.5f}, .anchorMax = {0.5f, 1}, .sizeDelta = {0, 0}});
    UiRect& lowerHalf = AddRect(runtime, "LowerHalf", quadrant.transform(),
                                {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .sizeDelta = {0, 0}});
    EXPECT_EQ(quadrant.Size(), glm::vec2(360, 640));
    EXPECT_EQ(lowerHalf.Size(), glm::vec2(360, 320));
    ExpectNear(lowerHalf.WorldCorners()[0], {0, 640, 0});
    ExpectNear(lowerHalf.WorldCorners()[2], {360, 960, 0});
}

TEST_F(UiRectTest, FollowsTheScreenSize) {
    UiRect& corner = AddRect(runtime, "Corner", canvas.transform(),
                             {.anchorMin = {1, 1},
                              .anchorMax = {1, 1},
                              .pivot = {1, 1},
                              .sizeDelta = {200, 100},
                              .anchoredPosition = {-10, -20}});
    UiRect& fill = AddRect(runtime, "Fill", canvas.transform(),
                           {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    Run(1);
    // Just the height changes and the scale matches the width, so it stays 1 and the canvas grows
    // to 1600 units. The corner keeps its insets: 720 - 10 and 1600 - 20.
    Engine::App::SetScreenSize({720, 1600});
    Run(1);
    EXPECT_EQ(canvas.Size(), glm::vec2(720, 1600));
    EXPECT_EQ(fill.Size(), glm::vec2(720, 1600));
    ExpectNear(corner.WorldCorners()[2], {710, 1580, 0});
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-10, -20));
}

TEST_F(UiRectTest, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
        glm::vec2 size;
    };
    // The reference is 720 x 1280 here. On a 1440 x 1280 screen the width ratio is 2 and the
    // height ratio 1; a match of 0 takes the first, 1 the second, and 0.5 their geometric mean,
    // the square root of 2, not the average of 1.5. The canvas size is the screen divided by the
    // scale.
    const std::vector<Case> cases = {
        {{720, 1280}, 0.0f, 1.0f, {720, 1280}},
        {{1440, 2560}, 0.0f, 2.0f, {720, 1280}},
        {{1440, 1280}, 0.0f, 2.0f, {720, 640}},
        {{1440, 1280}, 1.0f, 1.0f, {1440, 1280}},
        {{1440, 1280}, 0.5f, std::sqrt(2.0f), {1440 / std::sqrt(2.0f), 1280 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << ", match " << c.match);
        Engine::App::SetScreenSize(c.screen);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.Size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(canvas.Size().y, c.size.y, 1e-3f);
        EXPECT_EQ(canvas.Rectangle().Size(), canvas.Size());
    }
    // The loop ends on another screen and match, so both are set again. At scale 2 the default 100
    // x 100 rectangle covers 200 x 200 pixels around (720, 1280).
    Engine::App::SetScreenSize({1440, 2560});
    canvas.SetMatchWidthOrHeight(0.0f);
    UiRect& centred = AddRect(runtime, "Centred", canvas.transform(), {});
    ExpectNear(centred.WorldCorners()[0], {620, 1180, 0});
    ExpectNear(centred.WorldCorners()[2], {820, 1380, 0});
}

TEST_F(UiRectTest, AMovedTransformKeepsItsPlaceAndAnchorsKeepTheAnchoredPosition) {
    UiRect& rect =
        AddRect(runtime, "Badge", canvas.transform(),
                {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = {-10, -20}});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-10, -20));

    // Moving the transform rewrites the anchored position, measured from the anchor at (720,
    // 1280): 600 - 720 = -120 and 1000 - 1280 = -280. The two frames show that a later layout does
    // not pull the element back.
    rect.transform().SetPosition({600, 1000, 0});
    Run(2);
    ExpectNear(rect.Position(), {600, 1000, 0});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-120, -280));

    rect.SetAnchoredPosition({0, 0});
    ExpectNear(rect.Position(), {720, 1280, 0});

    // New anchors carry the element along: it keeps its offset from them.
    rect.SetAnchoredPosition({10, 5});
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    ExpectNear(rect.Position(), {10, 5, 0});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 5));
}

TEST_F(UiRectTest, ACameraCanvasFillsTheViewAtItsPlaneDistance) {
    Engine::Camera& camera = runtime.CreateObject("UiCamera").AddComponent<Engine::Camera>();
    camera.transform().SetPosition({0, 0, 0});
    canvas.SetMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(10.0f);
    UiRect& centred = AddRect(runtime, "Centred", canvas.transform(), {});

    ExpectNear(canvas.Rectangle().Position(), {0, 0, 10});
    ExpectNear(canvas.Rectangle().Forward(), {0, 0, 1});
    const std::vector<glm::vec2> screenCorners = {{0, 0}, {0, 1280}, {720, 1280}, {720, 0}};
    const auto canvasCorners = canvas.Rectangle().WorldCorners();
    const auto centredCorners = centred.WorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(camera.WorldToScreenPoint(canvasCorners[i]), {screenCorners[i], 10});
        EXPECT_NEAR(canvasCorners[i].z, 10.0f, 1e-4f);
    }
    ExpectNear(camera.WorldToScreenPoint(centredCorners[0]), {310, 590, 10});
    ExpectNear(camera.WorldToScreenPoint(centredCorners[2]), {410, 690, 10});

    // The canvas follows its camera.
    camera.transform().SetPosition({1, 2, 3});
    // No frame runs between the move and this read, so the rectangle has to bring its pose up to
    // date when asked. The depth is the camera's z of 3 plus the distance of 10.
    ExpectNear(canvas.Rectangle().Position(), {1, 2, 13});
    ExpectNear(canvas.ScreenToCanvasPoint({360, 640}), {1, 2, 13});
}

TEST_F(UiRectTest, OutsideAnyRectangleItIsItsSizeDeltaAtItsTransform) {
    Engine::SceneObject& label = runtime.CreateObject("HealthNumber");
    // With no rectangle above there is nothing to anchor to; the size delta scaled by 0.01 gives 1
    // x 0.5 units, centred on the transform at (5, 2).
    label.transform().SetPosition({5, 2, 0});
    label.transform().SetLocalScale(glm::vec3(0.01f));
    UiRect& rect = label.AddComponent<UiRect>();
    rect.SetSizeDelta({100, 50});
    Run(1);
    ExpectNear(rect.Position(), {5, 2, 0});
    ExpectNear(rect.WorldCorners()[0], {4.5f, 1.75f, 0});
    ExpectNear(rect.WorldCorners()[2], {5.5f, 2.25f, 0});
}

TEST_F(UiRectTest, TheFrameLaysOutAgainAfterEachKindOfLayoutChange) {
    UiRect& panel = AddRect(runtime, "Panel", canvas.transform(), {.sizeDelta = {200, 200}});
    UiRect& other = AddRect(runtime, "Other", canvas.transform(), {.sizeDelta = {400, 400}});
    // Corner is pinned by its centre to the top right of its parent, so its position tells where
    // that is: (460, 740) for a 200 x 200 panel around (360, 640).
    UiRect& corner = AddRect(runtime, "Corner", panel.transform(),
                             {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .sizeDelta = {10, 10}});
    Run(2);
    // Read through the transform, which a layout writes but a read does not refresh.
    ExpectNear(corner.transform().Position(), {460, 740, 0});

    panel.SetSizeDelta({300, 300});
    Run(1);
    ExpectNear(corner.transform().Position(), {510, 790, 0});

    corner.transform().SetParent(&other.transform(), false);
    Run(1);
    ExpectNear(corner.transform().Position(), {560, 840, 0});

    // The extra 320 of height lifts the canvas centre by 160, and Corner, two levels down, goes
    // with it: 840 + 160 = 1000.
    Engine::App::SetScreenSize({720, 1600});
    Run(1);
    ExpectNear(corner.transform().Position(), {560, 1000, 0});
}

// A camera canvas keeps its pose between frames and is placed again after any change that moves it.
TEST_F(UiRectTest, ACameraCanvasIsPlacedAgainAfterEachChangeOfItsCameraOrItself) {
    Engine::Camera& camera = runtime.CreateObject("UiCamera").AddComponent<Engine::Camera>();
    canvas.SetMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(10.0f);
    runtime.Tick(0.016f);
    const float height = std::tan(glm::radians(30.0f)) * 20.0f;  // 60 degrees at 10 units
    // The canvas is 1280 units high, so its world scale times 1280 is its height in the world,
    // which must equal the height of the view: about 11.55 at 60 degrees, and 20 once the field of
    // view is 90.
    EXPECT_NEAR(canvas.transform().LossyScale().y * 1280.0f, height, 1e-3f);
    camera.SetFieldOfView(90.0f);
    runtime.Tick(0.016f);
    EXPECT_NEAR(canvas.transform().LossyScale().y * 1280.0f, 20.0f, 1e-3f);
    camera.transform().SetPosition({1, 2, 3});
    runtime.Tick(0.016f);
    ExpectNear(canvas.transform().Position(), {1, 2, 13});
    // Moving the canvas by hand does not last: the next frame puts it back in front of the camera.
    canvas.transform().SetPosition({5, 5, 5});
    runtime.Tick(0.016f);
    ExpectNear(canvas.transform().Position(), {1, 2, 13});
    canvas.SetPlaneDistance(20.0f);
    runtime.Tick(0.016f);
    ExpectNear(canvas.transform().Position(), {1, 2, 23});
}

TEST_F(UiRectTest, ACanvasPutUnderAnotherCanvasStopsBeingARootAndTakenOutIsOneAgain) {
    Engine::Canvas& inner = runtime.CreateObject("Inner").AddComponent<Engine::Canvas>();
    Run(1);
    EXPECT_TRUE(inner.IsRootCanvas());
    inner.transform().SetParent(&canvas.transform());
    EXPECT_FALSE(inner.IsRootCanvas());
    inner.transform().SetParent(nullptr);
    EXPECT_TRUE(inner.IsRootCanvas());
    Engine::SceneObject& holder = runtime.CreateObject("Holder");
    // A parent without a Canvas leaves inner a root; what ends that is the canvas added to the
    // parent afterwards, though inner itself is untouched.
    inner.transform().SetParent(&holder.transform());
    EXPECT_TRUE(inner.IsRootCanvas());
    holder.AddComponent<Engine::Canvas>();
    EXPECT_FALSE(inner.IsRootCanvas()) << "a canvas added above counts";
}

TEST_F(UiRectTest, TheScaleFollowsTheScreenTheReferenceAndTheMatch) {
    Run(1);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    Engine::App::SetScreenSize({1440, 2560});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // The screen is 1440 x 2560 by now, so against this reference the width ratio is 1 and the
    // height ratio 2, and the match alone decides which becomes the scale.
    canvas.SetReferenceResolution({1440, 1280});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f) << "matching the width";
    canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f) << "matching the height";
}
