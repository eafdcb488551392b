/*
 * Builds small scenes in code, runs frames in the fixture's window and checks the renderer by its
 * draw calls, its allocations and its picture. SceneRendering adds the helpers and one mixed
 * scene; CrowdRendering reuses the helpers for a scene whose size the test chooses. The two tests
 * that use the mixed scene create a PictureFolder first, because the scene names a picture by a
 * path relative to the content root. Frames must run before anything is measured, since the counts
 * and the screenshot come from what was drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/Assets.h"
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
#include "WindowFixture.h"

namespace Testing {
namespace {

// Shared by the mixed scene and the crowd, and part of what the stored reference picture shows, so
// a changed value here changes that comparison.
const glm::vec4 kRed{0.9f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kBlue{0.25f, 0.45f, 0.9f, 1.0f};
const glm::vec4 kGreen{0.3f, 0.8f, 0.4f, 1.0f};
const glm::vec4 kYellow{0.95f, 0.8f, 0.3f, 1.0f};

// Takes an axis of any length but zero. angleAxis needs a unit axis, and callers pass ones such as
// {1, 1, 0}, whose length is about 1.41; without the normalize the result would not be a pure
// rotation.
glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// A checkerboard picture of 16 x 16 pixels in a temporary content folder, for the duration of a test.
class PictureFolder {
public:
    // The old root is read in the initializer, before SetRoot replaces it; reading it later would
    // make the destructor restore the temporary folder.
    PictureFolder() : previous(Engine::Assets::Root()) {
        root = std::filesystem::path(ZANDOR_RENDER_OUTPUT) / "assets";
        std::filesystem::create_directories(root / "ui");
        // Three bytes per pixel, 768 in all, matching the three channels written below.
        RgbImage checker{16, 16, std::vector<std::uint8_t>(16 * 16 * 3)};
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Integer division makes cells of 4 x 4 pixels, light where the cell's column and
                // row add up to an even number. Pixel (5, 2) is in cell (1, 0), sum 1, so dark;
                // pixel (5, 6) is in cell (1, 1), sum 2, so light.
                const bool light = ((x / 4) + (y / 4)) % 2 == 0;
                std::uint8_t* pixel = checker.At(x, y);
                pixel[0] = light ? 250 : 40;
                pixel[1] = light ? 250 : 40;
                pixel[2] = light ? 250 : 120;
            }
        }
        SavePng((root / "ui" / "checker.png").string(), checker);
        // The root is switched only once the file is written, so a lookup under the new root finds
        // it.
        Engine::Assets::SetRoot(root);
    }
    // Only the root is put back; the folder and its picture stay in the render output and are
    // written again by the next test that needs them.
    ~PictureFolder() { Engine::Assets::SetRoot(previous); }

private:
    std::filesystem::path previous;
    std::filesystem::path root;
};

class SceneRendering : public WindowFixture {
protected:
    // Both anchors get the same point, so the rect is pinned to one spot of its parent and does
    // not stretch with it. The anchor is a fraction of the parent: {0.5, 1} is the middle of its
    // top edge, {0, 0} its bottom left corner.
    Engine::UiRect& AddRect(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
        Engine::UiRect& rect = runtime->CreateObject(name, &parent).AddComponent<Engine::UiRect>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // Puts the image on the object AddRect made and returns it, so that the caller can go on to
    // set a fill or a picture.
    Engine::Image& AddImage(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, const glm::vec4& color) {
        Engine::Image& image =
            AddRect(name, parent, anchor, position, size).sceneObject().AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }

    Engine::Label& AddLabel(const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize) {
        Engine::Label& label =
            AddRect(name, parent, anchor, position, size).sceneObject().AddComponent<Engine::Label>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetColor(glm::vec4(1.0f));
        return label;
    }

    // Three dice on a floor, an enemy with a red outline and a health number, a sparkle of particles, and
    // an overlay canvas with a bar, two fills, a picture and text.
    void BuildScene() {
        // Kept in a variable because the health number below copies its rotation.
        Engine::Camera& camera = AddCamera({0.0f, 4.0f, -7.0f}, {0.0f, 0.8f, 1.0f});
        AddMesh("Floor", Engine::PrimitiveType::Plane, {0.0f, 0.0f, 2.0f}, {0.55f, 0.55f, 0.6f, 1.0f},
                glm::vec3(0.8f));
        AddMesh("Knife", Engine::PrimitiveType::Box, {-1.6f, 0.5f, -1.0f}, kBlue, glm::vec3(0.9f),
                Turn(30.0f, {1, 1, 0}));
        AddMesh("Pistol", Engine::PrimitiveType::Box, {0.0f, 0.5f, -1.0f}, kGreen, glm::vec3(0.9f),
                Turn(-20.0f, {0, 1, 1}));
        AddMesh("Rifle", Engine::PrimitiveType::Box, {1.6f, 0.5f, -1.0f}, kYellow, glm::vec3(0.9f),
                Turn(45.0f, {0, 1, 0}));
        // Kept because the head is parented to it and the outline is put on its object.
        Engine::MeshRenderer& enemy = AddMesh("Enemy", Engine::PrimitiveType::Capsule, {0.0f, 1.0f, 3.0f},
                                              {0.8f, 0.7f, 0.6f, 1.0f}, glm::vec3(1.0f, 0.5f, 1.0f));
        // Parented before the outline gathers its renderers, so that the head is already in the
        // enemy's hierarchy at that point.
        AddMesh("Head", Engine::PrimitiveType::Sphere, {0.0f, 2.0f, 3.0f}, {0.8f, 0.7f, 0.6f, 1.0f},
                glm::vec3(0.8f))
            .transform()
            .SetParent(&enemy.transform());
        // Half-transparent, with an alpha of 0.5, so the scene also holds a mesh that must blend
        // with what is behind it.
        AddMesh("Glass", Engine::PrimitiveType::Cylinder, {2.4f, 0.6f, 2.0f}, {0.4f, 0.8f, 1.0f, 0.5f},
                glm::vec3(0.8f, 0.6f, 0.8f));

        // With the back switched off, only the front part of the FrontAndBack style is left to
        // draw. AddRenderersInHierarchy comes last, once the head hangs under the enemy.
        Engine::Outline& outline = enemy.sceneObject().AddComponent<Engine::Outline>();
        outline.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
        outline.SetBackEnabled(false);
        outline.SetFrontColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        outline.AddRenderersInHierarchy(enemy.sceneObject());

        Engine::SceneObject& health = runtime->CreateObject("Health");
        health.transform().SetPosition({0.0f, 3.0f, 3.0f});
        // Turned exactly as the camera is, so the text lies parallel to the screen and is not seen
        // at a slant.
        health.transform().SetRotation(camera.transform().Rotation());
        Engine::Label& number = health.AddComponent<Engine::Label>();
        number.SetText("42");
        number.SetFontSize(0.6f);
        number.SetColor(glm::vec4(1.0f));

        // Created inactive and switched on only after the emitter is set up, so that no particle
        // starts with default settings.
        Engine::SceneObject& sparkle = runtime->CreateObject("Sparkle", nullptr, false);
        sparkle.transform().SetPosition({-2.2f, 1.6f, 2.0f});
        Engine::ParticleSystem& particles = sparkle.AddComponent<Engine::ParticleSystem>();
        particles.SetShape(Engine::EmitterShape::Sphere);
        particles.SetShapeRadius(0.3f);
        particles.SetStartSpeed(0.6f);
        particles.SetStartSize(0.2f);
        particles.SetStartLifetime(2.0f);
        // At 30 particles a second, each living 2 seconds, about 60 are alive once the count has
        // settled. The allocation test relies on that plateau.
        particles.SetRateOverTime(30.0f);
        particles.SetStartColor({1.0f, 0.85f, 0.2f, 0.9f});
        sparkle.SetActive(true);

        Engine::SceneObject& canvasObject = runtime->CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        Engine::Transform& canvas = canvasObject.transform();
        AddImage("Bar", canvas, {0.5f, 1.0f}, {0.0f, -60.0f}, {680.0f, 100.0f}, {0.1f, 0.1f, 0.15f, 0.8f});
        // Same anchor and position as the bar but 20 units narrower, so the text stays within the
        // bar's width.
        AddLabel("Title", canvas, {0.5f, 1.0f}, {0.0f, -60.0f}, {660.0f, 100.0f}, "Level 3", 64.0f);
        Engine::Image& radial = AddImage("Radial", canvas, {0.0f, 0.0f}, {110.0f, 110.0f}, {160.0f, 160.0f},
                                         {1.0f, 0.6f, 0.2f, 1.0f});
        radial.SetMethod(Engine::FillMethod::Radial);
        radial.SetFillAmount(0.6f);
        // Sets no fill method, unlike the radial and vertical images, so it covers the default
        // one.
        Engine::Image& horizontal = AddImage("Horizontal", canvas, {0.5f, 0.0f}, {0.0f, 60.0f},
                                             {300.0f, 40.0f}, {0.3f, 0.9f, 0.5f, 1.0f});
        horizontal.SetFillAmount(0.5f);
        Engine::Image& vertical = AddImage("Vertical", canvas, {1.0f, 0.0f}, {-160.0f, 110.0f},
                                           {40.0f, 160.0f}, {0.4f, 0.6f, 1.0f, 1.0f});
        vertical.SetMethod(Engine::FillMethod::Vertical);
        vertical.SetFillAmount(0.75f);
        // White, so that the tint leaves the checkerboard's own colours alone.
        Engine::Image& picture =
            AddImage("Picture", canvas, {1.0f, 0.0f}, {-70.0f, 110.0f}, {100.0f, 100.0f}, glm::vec4(1.0f));
        picture.SetPicture("ui/checker.png");
        AddLabel("Hint", canvas, {0.5f, 0.0f}, {0.0f, 180.0f}, {420.0f, 120.0f}, "Tap the die to roll it",
                 44.0f);
    }
};

// A row of dice in front and a row of targets behind, every target outlined with a health number over it.
class CrowdRendering : public SceneRendering {
protected:
    // Each step of the loop adds one die, one outlined target and one number, while the floor, the
    // camera and the canvas stay single. Any growth in draw calls between two counts therefore
    // comes from the repeated objects.
    void BuildCrowd(int count) {
        AddCamera({0.0f, 6.0f, -12.0f}, {0.0f, 0.0f, 2.0f});
        AddMesh("Floor", Engine::PrimitiveType::Plane, {0.0f, 0.0f, 2.0f}, {0.55f, 0.55f, 0.6f, 1.0f});
        for (int i = 0; i < count; ++i) {
            // Spaces the columns 0.6 apart and centres the row on x = 0: a count of 3 gives -0.6,
            // 0 and 0.6, and a count of 12 runs from -3.3 to 3.3.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 0.6f;
            // Every die is turned 20 degrees further than the last, so they share a mesh and a
            // colour but not a transform.
            AddMesh("Die", Engine::PrimitiveType::Box, {x, 0.25f, -2.0f}, kBlue, glm::vec3(0.5f),
                    Turn(20.0f * i, {0, 1, 0}));
            Engine::MeshRenderer& target = AddMesh("Target", Engine::PrimitiveType::Capsule, {x, 0.5f, 3.0f},
                                                   {0.8f, 0.7f, 0.6f, 1.0f}, glm::vec3(0.4f, 0.25f, 0.4f));
            Engine::Outline& outline = target.sceneObject().AddComponent<Engine::Outline>();
            outline.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
            outline.SetBackEnabled(false);
            outline.SetFrontColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
            outline.AddRenderersInHierarchy(target.sceneObject());
            Engine::SceneObject& health = runtime->CreateObject("Health");
            health.transform().SetPosition({x, 1.2f, 3.0f});
            // Needs the camera added at the top of this method; Main() is looked up only after
            // that.
            health.transform().SetRotation(Engine::Camera::Main()->transform().Rotation());
            Engine::Label& number = health.AddComponent<Engine::Label>();
            // Starting at 10 keeps every number at two digits, 10 to 21 for the largest crowd, so
            // the labels differ in text but not in length.
            number.SetText(std::to_string(10 + i));
            number.SetFontSize(0.3f);
            number.SetColor(glm::vec4(1.0f));
        }
        Engine::SceneObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        AddImage("Bar", canvas.transform(), {0.5f, 1.0f}, {0.0f, -60.0f}, {680.0f, 100.0f},
                 {0.1f, 0.1f, 0.15f, 0.8f});
        AddLabel("Title", canvas.transform(), {0.5f, 1.0f}, {0.0f, -60.0f}, {660.0f, 100.0f}, "Level 3",
                 64.0f);
    }
};

// Draws the same kind of scene at 3, 6 and 12 columns and expects the same number of draw calls
// each time, which holds only if like objects are drawn together.
TEST_F(CrowdRendering, DrawCallsStayFlatAsDiceAndTargetsDouble) {
    std::vector<int> drawCalls;
    for (const int count : {3, 6, 12}) {
        SCOPED_TRACE(count);
        // The first TearDown undoes the SetUp that ran before the test body, and the last SetUp is
        // undone by the framework afterwards. Each count thus starts from a new fixture, with no
        // objects or meshes left from the one before.
        TearDown();
        SetUp();
        BuildCrowd(count);
        RunFrames(2);
        drawCalls.push_back(game->GetRenderer().DrawCalls());
        // The three are the plane, the box and the capsule, however many objects use them.
        EXPECT_EQ(game->GetRenderer().Meshes().Count(), 3u) << "one upload per mesh";
    }
    EXPECT_EQ(drawCalls[1], drawCalls[0]);
    EXPECT_EQ(drawCalls[2], drawCalls[0]);
    RecordProperty("DrawCalls", drawCalls[0]);
}

// The frames before the measurement let caches and buffers reach their full size; only what a
// settled scene does per frame is counted.
TEST_F(SceneRendering, SteadyFramesAllocateNothing) {
    PictureFolder pictures;
    BuildScene();
    // Long enough for the sparkle's particle count to settle (lifetime 2 s).
    RunFrames(150);
    const std::size_t glyphs = game->GetRenderer().Glyphs().GlyphCount();
    {
        // Its scope holds just the ten frames and the reading of the count, so the checks further
        // down cannot add to it.
        AllocationCounter counter;
        RunFrames(10);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(game->GetRenderer().Glyphs().GlyphCount(), glyphs) << "text already seen is not rendered again";
    // The checkerboard is the one picture file the scene names.
    EXPECT_EQ(game->GetRenderer().Pictures().Count(), 1u);
}

TEST_F(SceneRendering, DrawsTheSceneAsTheReferenceShows) {
    PictureFolder pictures;
    BuildScene();
    // The sparkle changes from frame to frame, so the reference belongs to this number of frames;
    // another number needs a new reference.
    RunFrames(30);
    const Comparison comparison = CompareWithReference("scene", Screenshot());
    EXPECT_TRUE(comparison.matches) << comparison.message;
}

}  // namespace
}  // namespace Testing
