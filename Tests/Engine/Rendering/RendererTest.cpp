/*
 * Checks how renderers are found in a tree of scene objects, how their bounds follow the
 * transform, and which mesh a MeshRenderer draws. Each test makes its own Runtime, creates objects
 * in it and adds renderers as components. Meshes and renderers are compared by address, so the
 * tests prove identity and not just equal content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Renderer.h"

namespace {

// Another kind of renderer, to show that hierarchy searches are not limited to mesh renderers.
class MarkerRenderer : public Engine::Renderer {
public:
    // The hierarchy test compares renderer pointers only, so the values returned here do not
    // matter to it.
    Engine::Bounds LocalBounds() const override { return {glm::vec3(0.0f), glm::vec3(0.1f)}; }
};

}  // namespace

// Builds a root with the children arm, bare and leg, puts hidden under arm, and leaves elsewhere
// outside the tree. The object created with false and the disabled renderer on leg must both still
// be found.
TEST(Renderer, AllInHierarchyFindsEveryKindOnTheObjectAndAllDescendantsInHierarchyOrder) {
    Engine::Runtime runtime;
    Engine::SceneObject& root = runtime.CreateObject("root");
    Engine::SceneObject& arm = runtime.CreateObject("arm", &root.transform());
    Engine::SceneObject& hidden = runtime.CreateObject("hidden", &arm.transform(), false);
    Engine::SceneObject& bare = runtime.CreateObject("bare", &root.transform());
    Engine::SceneObject& leg = runtime.CreateObject("leg", &root.transform());
    Engine::SceneObject& elsewhere = runtime.CreateObject("elsewhere");
    auto* body = &root.AddComponent<Engine::MeshRenderer>();
    auto* armMesh = &arm.AddComponent<Engine::MeshRenderer>();
    auto* marker = &hidden.AddComponent<MarkerRenderer>();
    auto* legMesh = &leg.AddComponent<Engine::MeshRenderer>();
    legMesh->SetEnabled(false);
    elsewhere.AddComponent<Engine::MeshRenderer>();
    (void)bare;

    // The order is depth first, parents before children: the marker below arm comes before the
    // mesh on leg, although leg is nearer to the root. A search level by level would swap these
    // two.
    EXPECT_EQ(Engine::Renderer::AllInHierarchy(root),
              (std::vector<Engine::Renderer*>{body, armMesh, marker, legMesh}));
    // The search starts at the given object and takes it in, but does not climb to its parent or
    // reach its siblings.
    EXPECT_EQ(Engine::Renderer::AllInHierarchy(arm), (std::vector<Engine::Renderer*>{armMesh, marker}));
    EXPECT_TRUE(Engine::Renderer::AllInHierarchy(bare).empty());
}

TEST(Renderer, WorldBoundsFollowTheTransform) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("crate");
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetLocalScale({2, 1, 1});
    object.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The new renderer draws the unit box, with half sizes of 0.5. Scaling makes them (1, 0.5,
    // 0.5), and the quarter turn about Y swaps X and Z to (0.5, 0.5, 1). The box is centred on its
    // origin, so the centre is simply the position.
    const Engine::Bounds bounds = renderer.WorldBounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.z, 3.0f, 1e-5f);
    // The long local X axis now runs along world Z.
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);
}

TEST(MeshRenderer, DrawsItsPrimitiveUntilACustomMeshIsGivenAndBackAfterSetPrimitive) {
    Engine::Runtime runtime;
    auto& renderer = runtime.CreateObject("shape").AddComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer.Primitive(), Engine::PrimitiveType::Box);
    EXPECT_EQ(renderer.Color(), glm::vec4(1.0f));
    renderer.SetPrimitive(Engine::PrimitiveType::Capsule);
    // The renderer hands out the shared cached mesh itself, not a copy of it.
    EXPECT_EQ(&renderer.Mesh(), &Engine::PrimitiveMeshes::Get(Engine::PrimitiveType::Capsule));
    EXPECT_FLOAT_EQ(renderer.LocalBounds().extents.y, 1.0f);

    const std::vector<glm::vec3> points{{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    // The indices run 0, 2, 1 so that the winding agrees with the normals: (0, 3, 0) cross (3, 0,
    // 0) is (0, 0, -9), which points along -Z.
    auto triangle = std::make_shared<const Engine::Mesh>(points, std::vector<glm::vec3>(3, {0, 0, -1}),
                                                         std::vector<std::uint32_t>{0, 2, 1});
    renderer.SetMesh(triangle);
    EXPECT_TRUE(renderer.HasCustomMesh());
    EXPECT_EQ(&renderer.Mesh(), triangle.get());
    EXPECT_FLOAT_EQ(renderer.LocalBounds().Max().x, 3.0f);
    // A refused null must leave the renderer as it was, so the earlier custom mesh is still in use
    // afterwards.
    EXPECT_THROW(renderer.SetMesh(nullptr), std::invalid_argument);
    EXPECT_EQ(&renderer.Mesh(), triangle.get());

    // Choosing a primitive also drops the custom mesh; otherwise the triangle would go on hiding
    // the sphere.
    renderer.SetPrimitive(Engine::PrimitiveType::Sphere);
    EXPECT_FALSE(renderer.HasCustomMesh());
    EXPECT_EQ(&renderer.Mesh(), &Engine::PrimitiveMeshes::Get(Engine::PrimitiveType::Sphere));
}
