/*
 * Builds small scenes in a real window, runs a frame or more, and reads back single pixels or
 * counts of bright ones to see what the renderer drew. A typical test places objects, projects a
 * world point to the screen with the camera, checks the pixel there, then changes one setting and
 * runs another frame before looking again, since a change shows once a frame has been drawn.
 * Expected colours come with tolerances, and lit surfaces are judged by comparison rather than by
 * exact values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Debug/DebugDraw.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"
#include "Support/AllocationCounter.h"
#include "Support/AssetFolder.h"
#include "WindowFixture.h"

namespace Testing {
namespace {

const glm::ivec3 kBackground{41, 46, 59};  // the window's default background

void ExpectColor(const glm::ivec3& actual, const glm::ivec3& expected, int tolerance = 12) {
    // The largest error of the three channels is held against the tolerance, so errors do not add
    // up across channels.
    const glm::ivec3 difference = glm::abs(actual - expected);
    EXPECT_LE(std::max({difference.x, difference.y, difference.z}), tolerance)
        << "pixel " << glm::to_string(actual) << ", expected about " << glm::to_string(expected);
}

// Draws a debug line across the screen every frame, in the frame loop as game code does.
class LineDrawer : public Engine::Component {
protected:
    void OnFrame() override {
        Engine::DebugDraw::Line({-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0, 1, 0, 1});
    }
};

class RenderingBehaviour : public WindowFixture {
protected:
    // A camera at the origin looking along +Z.
    Engine::Camera& LookForward() { return AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}); }

    Engine::Canvas& AddCanvas(const std::string& name, int sortOrder = 0, Engine::Camera* camera = nullptr,
                              float planeDistance = 5.0f) {
        // Created inactive and switched on at the end, so that sort order, mode and camera are in
        // place when the canvas becomes active. Without a camera the mode is left at its default,
        // an overlay.
        Engine::SceneObject& object = runtime->CreateObject(name, nullptr, false);
        Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
        canvas.SetSortOrder(sortOrder);
        if (camera) {
            canvas.SetMode(Engine::RenderMode::ScreenSpaceCamera);
            canvas.SetWorldCamera(camera);
            canvas.SetPlaneDistance(planeDistance);
        }
        object.SetActive(true);
        return canvas;
    }

    // An image over the middle of the canvas, `size` canvas units square.
    Engine::Image& AddImage(Engine::Transform& parent, const glm::vec4& color, float size = 200.0f) {
        Engine::UiRect& rect = runtime->CreateObject("Image", &parent).AddComponent<Engine::UiRect>();
        rect.SetSizeDelta(glm::vec2(size));
        Engine::Image& image = rect.sceneObject().AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }

    glm::ivec3 Center() const { return PixelAt(glm::vec2(kSize) * 0.5f); }

    // Pixels noticeably brighter than the background within a screen rectangle.
    int BrightPixels(glm::ivec2 min, glm::ivec2 max) const {
        const RgbImage image = Screenshot();
        int count = 0;
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                // Screen y runs upwards while picture rows run downwards: in a picture 640 high, y
                // = 560 is row 79 and y = 639 is row 0. The rectangle's upper bounds are excluded.
                const std::uint8_t* pixel = image.At(x, image.height - 1 - y);
                // Asking for more than 150 in all three channels leaves out the background, whose
                // largest is 59, and pure colours such as a green line.
                count += pixel[0] > 150 && pixel[1] > 150 && pixel[2] > 150 ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(RenderingBehaviour, OutlinesFollowTheirSwitchAndStyle) {
    Engine::Camera& camera = LookForward();
    Engine::MeshRenderer& ball =
        AddMesh("Ball", Engine::PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, glm::vec4(1.0f));
    Engine::Outline& outline = ball.sceneObject().AddComponent<Engine::Outline>();
    outline.AddRenderer(&ball);
    outline.SetWidth(8.0f);  // 4 pixels at this height
    outline.SetFrontColor({1.0f, 0.0f, 0.0f, 1.0f});
    outline.SetBackColor({0.0f, 0.0f, 1.0f, 1.0f});
    outline.SetRenderStyle(Engine::OutlineRenderStyle::FrontOnly);
    // A wall in front of the ball's left half.
    AddMesh("Wall", Engine::PrimitiveType::Box, {-1.0f, 0.0f, -2.0f}, {0.2f, 0.8f, 0.2f, 1.0f},
            {2.0f, 3.0f, 0.1f});
    // Two pixels outside the ball's edge, so within the outline's 4 pixels but off the ball
    // itself.
    const glm::vec2 rightEdge =
        glm::vec2(camera.WorldToScreenPoint({0.5f, 0.0f, 0.0f})) + glm::vec2(2.0f, 0.0f);
    // On the ball's near side, left of the middle and so behind the wall.
    const glm::vec2 hiddenLeft = camera.WorldToScreenPoint({-0.2f, 0.0f, -0.5f});

    RunFrames(1);
    ExpectColor(PixelAt(rightEdge), {255, 0, 0});
    // Both outline colours have no green, so a strong green here means that no outline was drawn
    // over the wall.
    EXPECT_GT(PixelAt(hiddenLeft).y, 100) << "the wall hides the ball";

    outline.SetEnabled(false);
    RunFrames(1);
    ExpectColor(PixelAt(rightEdge), kBackground);

    outline.SetEnabled(true);
    // The back pass shows where something hides the ball, so the open right edge goes back to the
    // background while the point behind the wall turns blue.
    outline.SetRenderStyle(Engine::OutlineRenderStyle::BackOnly);
    RunFrames(1);
    ExpectColor(PixelAt(rightEdge), kBackground);
    ExpectColor(PixelAt(hiddenLeft), {0, 0, 255});

    outline.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
    // The style asks for both passes, but the separate switch for the back one wins.
    outline.SetBackEnabled(false);
    RunFrames(1);
    ExpectColor(PixelAt(rightEdge), {255, 0, 0});
    EXPECT_GT(PixelAt(hiddenLeft).y, 100) << "no back pass";
}

TEST_F(RenderingBehaviour, AShadowDarkensTheGroundUnderAVisibleCasterAndFadesOutward) {
    Engine::Camera& camera = AddCamera({0.0f, 6.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh("Floor", Engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    Engine::MeshRenderer& post = AddMesh("Post", Engine::PrimitiveType::Box, {0.0f, 0.5f, 0.0f},
                                         {0.2f, 0.2f, 0.8f, 1.0f}, {0.4f, 1.0f, 0.4f});
    // On the ground in front of the post, where it does not hide the floor, and far beside it.
    const glm::vec2 near = camera.WorldToScreenPoint({0.0f, 0.0f, -0.25f});
    const glm::vec2 far = camera.WorldToScreenPoint({2.0f, 0.0f, 0.0f});
    RunFrames(1);
    // The floor's brightness is measured before the shadow is switched on, and the later checks
    // are made against it, so the test does not depend on how the floor is lit.
    const glm::ivec3 lit = PixelAt(near);
    ExpectColor(PixelAt(far), lit, 2);

    post.SetCastsShadow(true);
    RunFrames(1);
    EXPECT_LT(PixelAt(near).x, lit.x - 25) << "dark right in front of the post";
    ExpectColor(PixelAt(far), lit, 2);

    // Casting stays switched on; alpha 0 alone makes the post invisible, and its shadow must go
    // with it.
    post.SetColor({0.2f, 0.2f, 0.8f, 0.0f});
    RunFrames(1);
    ExpectColor(PixelAt(near), lit, 2);
}

TEST_F(RenderingBehaviour, EverySurfaceButPlainDrawsAPatternAcrossAFlatFace) {
    Engine::Camera& camera = LookForward();
    Engine::MeshRenderer& box = AddMesh("Box", Engine::PrimitiveType::Box, {0.0f, 0.0f, 0.0f},
                                        {0.6f, 0.5f, 0.4f, 1.0f}, glm::vec3(2.0f));
    // The spread of brightness along a slanted line across the face towards the camera: across the grain,
    // the streaks and the threads whichever way they run.
    const auto spread = [&] {
        // The frame runs inside the lambda so that the surface set just before the call is the one
        // measured.
        RunFrames(1);
        int darkest = 255, brightest = 0;
        for (int step = 0; step <= 40; ++step) {
            // 41 samples from x = -0.8 to 0.8, with y at half of x, stay inside the face at z =
            // -1, which spans -1 to 1 both ways.
            const float x = -0.8f + 0.04f * static_cast<float>(step);
            const int green = PixelAt(camera.WorldToScreenPoint({x, 0.5f * x, -1.0f})).y;
            darkest = std::min(darkest, green);
            brightest = std::max(brightest, green);
        }
        return brightest - darkest;
    };
    struct Case {
        Engine::Surface surface;
        bool patterned;
    };
    for (const Case& c : {Case{Engine::Surface::Plain, false}, Case{Engine::Surface::Wood, true},
                          Case{Engine::Surface::Metal, true}, Case{Engine::Surface::Cloth, true}}) {
        // Names the surface by its number in a failure, as the loop shares the checks below.
        SCOPED_TRACE(static_cast<int>(c.surface));
        box.SetSurface(c.surface);
        if (c.patterned)
            EXPECT_GT(spread(), 10);
        else
            EXPECT_LE(spread(), 1);
    }
}

TEST_F(RenderingBehaviour, CanvasesDrawInSiblingOrderAndByKindAndSortOrder) {
    LookForward();
    Engine::Canvas& first = AddCanvas("First");
    // Both images cover the middle, so the pixel there tells which was drawn last: the later
    // sibling.
    Engine::Image& red = AddImage(first.transform(), {1.0f, 0.0f, 0.0f, 1.0f});
    AddImage(first.transform(), {0.0f, 1.0f, 0.0f, 1.0f});
    RunFrames(1);
    ExpectColor(Center(), {0, 255, 0});

    red.transform().SetAsLastSibling();
    RunFrames(1);
    ExpectColor(Center(), {255, 0, 0});

    // Made later but ordered at -1, it stays under the first canvas, whose order is 0.
    Engine::Canvas& behind = AddCanvas("Behind", -1);
    AddImage(behind.transform(), {0.0f, 0.0f, 1.0f, 1.0f});
    RunFrames(1);
    ExpectColor(Center(), {255, 0, 0});

    behind.SetSortOrder(1);
    RunFrames(1);
    ExpectColor(Center(), {0, 0, 255});

    // Overlays are in front of camera canvases whatever their order.
    Engine::Canvas& seen = AddCanvas("Seen", 100, Engine::Camera::Main());
    // Large enough to reach the corner, where no overlay image lies: yellow there shows that the
    // canvas is drawn, so its absence from the middle means it is covered.
    AddImage(seen.transform(), {1.0f, 1.0f, 0.0f, 1.0f}, 2000.0f);
    RunFrames(1);
    ExpectColor(Center(), {0, 0, 255});
    ExpectColor(PixelAt({10.0f, 10.0f}), {255, 255, 0});
}

TEST_F(RenderingBehaviour, ACameraCanvasStandsAtItsPlaneDistance) {
    Engine::Camera& camera = LookForward();
    // The camera stands at z = -5, so a distance of 5 puts the canvas at z = 0: the box at z = -2
    // is in front of it, and at z = 3 behind it.
    Engine::Canvas& canvas = AddCanvas("Canvas", 0, &camera, 5.0f);
    AddImage(canvas.transform(), {0.5f, 0.5f, 0.5f, 1.0f}, 4000.0f);
    Engine::MeshRenderer& box =
        AddMesh("Box", Engine::PrimitiveType::Box, {0.0f, 0.0f, -2.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    RunFrames(1);
    // The canvas is grey, with equal channels, so red well above green can come from the box
    // alone, however it is lit.
    EXPECT_GT(Center().x, Center().y + 60)
        << "the box is nearer than the canvas: " << glm::to_string(Center());

    box.transform().SetPosition({0.0f, 0.0f, 3.0f});
    RunFrames(1);
    ExpectColor(Center(), {128, 128, 128});
}

TEST_F(RenderingBehaviour, ACanvasOfAnotherCameraIsNotHiddenByTheSceneAndDrawsItsParticles) {
    LookForward();
    AddMesh("Box", Engine::PrimitiveType::Box, {0.0f, 0.0f, -3.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    Engine::SceneObject& uiCameraObject = runtime->CreateObject("UiCamera");
    // A thousand units up, far from the box, which stands 2 units in front of the main camera and
    // would hide a canvas tested against the scene's depth.
    uiCameraObject.transform().SetPosition({0.0f, 1000.0f, 0.0f});
    Engine::Camera& uiCamera = uiCameraObject.AddComponent<Engine::Camera>();
    Engine::Canvas& canvas = AddCanvas("Canvas", 0, &uiCamera, 10.0f);
    AddImage(canvas.transform(), {0.0f, 0.0f, 1.0f, 1.0f}, 300.0f);

    Engine::SceneObject& burst = runtime->CreateObject("Burst", &canvas.transform(), false);
    // At z = 9 the particle is nearer to this camera than the canvas plane at z = 10.
    burst.transform().SetPosition({2.0f, 1002.0f, 9.0f});
    Engine::ParticleSystem& particles = burst.AddComponent<Engine::ParticleSystem>();
    particles.SetShape(Engine::EmitterShape::Point);
    particles.SetStartSpeed(0.0f);
    particles.SetStartSize(1.0f);
    particles.SetStartColor({1.0f, 1.0f, 0.0f, 1.0f});
    // No steady emission and no speed: the single particle from Emit stays at the point checked
    // below. Emit comes after the object is made active.
    particles.SetRateOverTime(0.0f);
    burst.SetActive(true);
    particles.Emit(1);

    RunFrames(1);
    ExpectColor(Center(), {0, 0, 255});
    ExpectColor(PixelAt(uiCamera.WorldToScreenPoint({2.0f, 1002.0f, 9.0f})), {255, 255, 0});
}

TEST_F(RenderingBehaviour, LabelsInTheSceneFaceWhereTheirTransformsFace) {
    Engine::Camera& camera = LookForward();
    Engine::SceneObject& object = runtime->CreateObject("Health");
    object.transform().SetRotation(camera.transform().Rotation());
    Engine::Label& label = object.AddComponent<Engine::Label>();
    label.SetText("888");
    label.SetFontSize(1.5f);
    label.SetColor(glm::vec4(1.0f));
    // A band 240 high around the middle of the screen, where the label stands.
    const glm::ivec2 min{0, 200}, max{360, 440};

    RunFrames(1);
    const int facing = BrightPixels(min, max);
    EXPECT_GT(facing, 1000);

    // The turn is multiplied on the right, so it is about the label's own upright axis.
    object.transform().SetRotation(camera.transform().Rotation() *
                                   glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    RunFrames(1);
    EXPECT_EQ(BrightPixels(min, max), 0) << "edge on";

    object.transform().SetRotation(camera.transform().Rotation() *
                                   glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    RunFrames(1);
    // Turning by 180 degrees mirrors the digits but keeps their area, so the count may differ by a
    // tenth: at 1200 bright pixels, by 120.
    EXPECT_NEAR(BrightPixels(min, max), facing, facing / 10) << "seen from behind, mirrored";
}

TEST_F(RenderingBehaviour, DebugLinesShowOnlyWithTheOverlay) {
    Engine::Camera& camera = LookForward();
    runtime->CreateObject("Lines").AddComponent<LineDrawer>();
    const glm::vec2 onLine = camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    RunFrames(1);
    ExpectColor(PixelAt(onLine), kBackground);
    EXPECT_EQ(BrightPixels({0, 560}, {200, 640}), 0);

    game->GetRenderer().SetDebugOverlay(true);
    RunFrames(2);
    // A line one pixel wide, smoothed: the greenest pixel across it.
    int greenest = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        const glm::ivec3 pixel = PixelAt(onLine + glm::vec2(0.0f, static_cast<float>(dy)));
        // Green less red is 5 on the background (46 - 41), so a value above 80 has to come from
        // the line, even where smoothing has dimmed it.
        greenest = std::max(greenest, pixel.y - pixel.x);
    }
    EXPECT_GT(greenest, 80);
    EXPECT_GT(BrightPixels({0, 560}, {200, 640}), 100) << "the draw call count in the top left corner";
}

TEST_F(RenderingBehaviour, APictureThatCannotBeReadIsReportedOnceAndDrawsItsColour) {
    const Testing::AssetFolder assets("missing-picture");
    LookForward();
    Engine::Canvas& canvas = AddCanvas("Canvas");
    Engine::Image& image = AddImage(canvas.transform(), {0.0f, 1.0f, 0.0f, 1.0f});
    image.SetPicture("ui/no-such-picture.png");
    // Capturing starts after SetPicture, so the one error counted comes from the three frames: the
    // failed read is reported in one of them and not repeated.
    Engine::Log::Capture log;
    RunFrames(3);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(assets.Shown("ui/no-such-picture.png")), std::string::npos)
        << log.Errors()[0];
    ExpectColor(Center(), {0, 255, 0});
    // The unreadable picture still takes an entry in the cache.
    EXPECT_EQ(game->GetRenderer().Pictures().Count(), 1u);
}

}  // namespace
}  // namespace Testing
