/*
 * Checks which passes an outline draws, which renderers it lists, how both are read from a scene
 * file, and how much memory filling the list takes. The first fixture builds a small hierarchy
 * with a renderer on each object, and the tests fill outlines from it and compare the resulting
 * list in order. A second fixture registers the rendering types and loads an authored scene
 * instead. The allocation test needs its fixed order of filling, counting and clearing, because
 * each stage relies on storage left by the one before.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/RenderingTypes.h"
#include "Support/AllocationCounter.h"

namespace {

// A body with a renderer, an arm with one and a hand below it that is inactive.
class OutlineTest : public ::testing::Test {
protected:
    OutlineTest() {
        Engine::SceneObject& arm = runtime.CreateObject("arm", &body.transform());
        Engine::SceneObject& hand = runtime.CreateObject("hand", &arm.transform(), false);
        bodyMesh = &body.AddComponent<Engine::MeshRenderer>();
        armMesh = &arm.AddComponent<Engine::MeshRenderer>();
        handMesh = &hand.AddComponent<Engine::MeshRenderer>();
    }

    // Turns the outline's handles into plain pointers, so that one comparison with a vector checks
    // length, order and identity together.
    std::vector<Engine::Renderer*> Outlined(const Engine::Outline& outline) const {
        std::vector<Engine::Renderer*> result;
        for (const auto& renderer : outline.Renderers())
            result.push_back(renderer.Get());
        return result;
    }

    // Declared first because the initialiser of body already creates an object in it.
    Engine::Runtime runtime;
    Engine::SceneObject& body = runtime.CreateObject("body");
    Engine::MeshRenderer* bodyMesh = nullptr;
    Engine::MeshRenderer* armMesh = nullptr;
    Engine::MeshRenderer* handMesh = nullptr;
};

}  // namespace

TEST_F(OutlineTest, ConfiguredAtRunTimeAsTheGameDoesItDrawsOnlyTheFrontPassInItsColour) {
    auto& outline = body.AddComponent<Engine::Outline>();
    outline.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
    outline.SetBackEnabled(false);
    outline.SetFrontColor({0, 1, 0, 1});
    outline.AddRenderersInHierarchy(body);

    EXPECT_EQ(outline.RenderStyle(), Engine::OutlineRenderStyle::FrontAndBack);
    EXPECT_EQ(outline.FrontColor(), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(outline.DrawsFront());
    EXPECT_FALSE(outline.DrawsBack());
    // The hand is inactive and still listed: the search takes in inactive objects, starting with
    // the root's own renderer and going down.
    EXPECT_EQ(Outlined(outline), (std::vector<Engine::Renderer*>{bodyMesh, armMesh, handMesh}));

    outline.SetEnabled(false);
    EXPECT_FALSE(outline.IsActiveAndEnabled());
    outline.SetEnabled(true);
    EXPECT_TRUE(outline.IsActiveAndEnabled());
}

TEST_F(OutlineTest, TheStyleAndTheBackFlagDecideWhichPassesAreDrawn) {
    struct Case {
        Engine::OutlineRenderStyle style;
        bool backEnabled;
        bool front;
        bool back;
    };
    // The front pass follows the style alone, while the back pass needs both a style that includes
    // it and the flag. BackOnly with the flag off therefore draws nothing at all.
    const Case cases[] = {
        {Engine::OutlineRenderStyle::FrontOnly, true, true, false},
        {Engine::OutlineRenderStyle::BackOnly, true, false, true},
        {Engine::OutlineRenderStyle::BackOnly, false, false, false},
        {Engine::OutlineRenderStyle::FrontAndBack, true, true, true},
        {Engine::OutlineRenderStyle::FrontAndBack, false, true, false},
    };
    // One outline serves all cases, so each also shows that nothing of the previous setting
    // lingers.
    auto& outline = body.AddComponent<Engine::Outline>();
    for (const Case& c : cases) {
        // Doubling the style and adding the flag gives each pair its own number in a failure
        // message; an odd one means the flag was on.
        SCOPED_TRACE(static_cast<int>(c.style) * 2 + c.backEnabled);
        outline.SetRenderStyle(c.style);
        outline.SetBackEnabled(c.backEnabled);
        EXPECT_EQ(outline.DrawsFront(), c.front);
        EXPECT_EQ(outline.DrawsBack(), c.back);
    }
}

TEST_F(OutlineTest, TheRendererListKeepsOrderRefusesDuplicatesAndNullAndForgetsDestroyedRenderers) {
    auto& outline = body.AddComponent<Engine::Outline>();
    outline.AddRenderer(armMesh);
    const std::vector<Engine::Renderer*> many{bodyMesh, armMesh, handMesh};
    // The arm is already listed and keeps its first place, so adding body, arm and hand yields
    // arm, body, hand.
    outline.AddRenderers(many);
    EXPECT_EQ(Outlined(outline), (std::vector<Engine::Renderer*>{armMesh, bodyMesh, handMesh}));
    EXPECT_THROW(outline.AddRenderer(nullptr), std::invalid_argument);

    outline.RemoveRenderer(*bodyMesh);
    EXPECT_FALSE(outline.Outlines(*bodyMesh));
    EXPECT_TRUE(outline.Outlines(*handMesh));

    runtime.DestroyImmediate(*armMesh);
    // Arm and hand were left after the removal. Destroying the arm's renderer empties its entry
    // but does not shrink the list, so code that walks the list has to test each handle.
    EXPECT_EQ(outline.Renderers().size(), 2u);
    EXPECT_FALSE(outline.Renderers()[0]);
    outline.ClearRenderers();
    EXPECT_TRUE(outline.Renderers().empty());
}

namespace {

class RenderingTypes : public Testing::ContentTest {
protected:
    RenderingTypes() { Engine::RegisterRenderingTypes(); }
};

}  // namespace

TEST_F(RenderingTypes, AuthoredRenderersAndOutlinesAreRead) {
    // The id is on the renderer component, not on its object, and the outline's list refers to it
    // by that number. Colours appear both as hex strings and as arrays of four numbers.
    Write("scenes/Lit.scene.json", R"({"objects": [
        {"name": "Enemy", "components": [
          {"id": 1, "type": "Engine::MeshRenderer", "primitive": "Capsule", "color": "#FF8000",
           "surface": "Cloth", "castsShadow": true},
          {"type": "Engine::Outline", "renderStyle": "FrontOnly", "frontColor": [1, 0, 0, 1],
           "backColor": "#0000FF", "backEnabled": false, "width": 6, "renderers": [{"ref": 1}]}]}]})");
    Engine::Scenes::Load("Lit");

    const auto renderers = Engine::FindAll<Engine::MeshRenderer>();
    const auto outlines = Engine::FindAll<Engine::Outline>();
    ASSERT_EQ(renderers.size(), 1u);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(renderers[0]->Primitive(), Engine::PrimitiveType::Capsule);
    // The green part of #FF8000 is hex 80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(renderers[0]->Color().y, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(renderers[0]->Surface(), Engine::Surface::Cloth);
    EXPECT_TRUE(renderers[0]->CastsShadow());
    const Engine::Outline& outline = *outlines[0];
    EXPECT_EQ(outline.RenderStyle(), Engine::OutlineRenderStyle::FrontOnly);
    EXPECT_EQ(outline.FrontColor(), glm::vec4(1, 0, 0, 1));
    // The hex string gives no alpha, and the colour is read as fully opaque.
    EXPECT_EQ(outline.BackColor(), glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(outline.BackEnabled());
    EXPECT_FLOAT_EQ(outline.Width(), 6.0f);
    ASSERT_EQ(outline.Renderers().size(), 1u);
    // The reference has to resolve to the very renderer that was loaded, not to a copy of it.
    EXPECT_EQ(outline.Renderers()[0].Get(), renderers[0]);
}

// The game outlines a loot point on each loot event: after the first, the search for renderers reuses its
// storage, and an outline filled again after a clear keeps its list.
TEST_F(OutlineTest, OutliningAHierarchyAgainAllocatesNothing) {
    body.AddComponent<Engine::Outline>().AddRenderersInHierarchy(body);
    // A second outline with an empty list, added before counting starts so that creating the
    // component is not counted. The first outline has already made the search for renderers set up
    // its storage.
    auto& outline = body.AddComponent<Engine::Outline>();
    {
        const Testing::AllocationCounter counter;
        outline.AddRenderersInHierarchy(body);
        // None when an earlier object in this process left a block of that size in the object pool.
        EXPECT_LE(counter.Count(), 1u) << "only the new outline's own list";
    }
    // Clearing drops the entries but keeps the capacity, so the same three renderers fit again
    // without an allocation.
    outline.ClearRenderers();
    const Testing::AllocationCounter counter;
    outline.AddRenderersInHierarchy(body);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(Outlined(outline), (std::vector<Engine::Renderer*>{bodyMesh, armMesh, handMesh}));
}
