/*
 * Checks the geometry of the built-in shapes and the checks that Mesh makes on its input arrays.
 * One table holds the expected counts and bounds of the shapes, and two of the tests walk it,
 * naming the current row in the trace. Shapes come from a cache through Get, while Build makes a
 * separate mesh that must match the cached one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/PrimitiveMeshes.h"

namespace {

struct Case {
    Engine::PrimitiveType type;
    const char* name;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 min;
    glm::vec3 max;
};

// The products follow the grid of each shape. The sphere has 17 rings of 25 columns, so 16 bands
// of 24 segments; two triangles per segment give 768, less 48 because a segment at either pole
// needs one triangle, which leaves 720 = 24 * 2 * 15. The plane has 11 * 11 points and 10 * 10 * 2
// triangles.
const Case kCases[] = {
    {Engine::PrimitiveType::Box, "Box", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {Engine::PrimitiveType::Sphere,
     "Sphere",
     17 * 25,
     24 * 2 * 15,
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f}},
    {Engine::PrimitiveType::Capsule, "Capsule", 18 * 25, 24 * 32, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {Engine::PrimitiveType::Cylinder, "Cylinder", 6 * 25, 24 * 4, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {Engine::PrimitiveType::Plane, "Plane", 121, 200, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {Engine::PrimitiveType::Quad, "Quad", 4, 2, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

// Compares per axis, so a failure shows which coordinate is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(PrimitiveMeshes, EveryShapeHasItsCountsBoundsAndOutwardUnitNormals) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Engine::Mesh& mesh = Engine::PrimitiveMeshes::Get(c.type);
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        ExpectNear(mesh.Bounds().Min(), c.min);
        ExpectNear(mesh.Bounds().Max(), c.max);
        const auto& positions = mesh.Positions();
        const auto& normals = mesh.Normals();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // The tolerances here and below absorb float rounding; a normal at right angles to its
            // position, as on the flat shapes, may give a dot product just under zero.
            EXPECT_NEAR(glm::length(normals[i]), 1.0f, 1e-5f) << "vertex " << i;
            // Every primitive is convex around the origin (flat ones through it).
            EXPECT_GE(glm::dot(normals[i], positions[i]), -1e-5f) << "vertex " << i;
        }
        const auto& indices = mesh.Indices();
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const std::uint32_t a = indices[3 * t], b = indices[3 * t + 1], c2 = indices[3 * t + 2];
            const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c2] - positions[a]);
            // A triangle without area has a zero cross product, which would make the direction
            // check below meaningless, so the test stops here.
            ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " has no area";
            // Wound so that the face normal points the way its vertices' normals do.
            EXPECT_GT(glm::dot(face, normals[a] + normals[b] + normals[c2]), 0.0f) << "triangle " << t;
        }
    }
}

TEST(PrimitiveMeshes, SphereNormalsPointFromTheCentreAndRoundShapesCloseAtTheSeam) {
    const Engine::Mesh& sphere = Engine::PrimitiveMeshes::Get(Engine::PrimitiveType::Sphere);
    for (std::size_t i = 0; i < sphere.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(sphere.Positions()[i]), 0.5f, 1e-5f);
        // With a radius of 0.5, doubling a position gives its unit direction: (0, 0.5, 0) becomes
        // (0, 1, 0).
        ExpectNear(sphere.Normals()[i], sphere.Positions()[i] * 2.0f);
    }
    // The first and last column of each ring are the same point, so the surface has no gap.
    const std::size_t columns = Engine::PrimitiveMeshes::RoundSegments + 1;
    for (std::size_t ring = 0; ring * columns < sphere.VertexCount(); ++ring)
        ExpectNear(sphere.Positions()[ring * columns], sphere.Positions()[ring * columns + columns - 1]);
}

TEST(PrimitiveMeshes, MeshesAreCachedPerKindAndBuildGivesAnEqualCopy) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Engine::Mesh& cached = Engine::PrimitiveMeshes::Get(c.type);
        // Equal addresses show that the second call returned the same object and built nothing
        // new.
        EXPECT_EQ(&cached, &Engine::PrimitiveMeshes::Get(c.type));
        const Engine::Mesh copy = Engine::PrimitiveMeshes::Build(c.type);
        EXPECT_EQ(copy.Positions(), cached.Positions());
        EXPECT_EQ(copy.Indices(), cached.Indices());
    }
    EXPECT_NE(&Engine::PrimitiveMeshes::Get(Engine::PrimitiveType::Box),
              &Engine::PrimitiveMeshes::Get(Engine::PrimitiveType::Quad));
    // 17 is outside the known shapes; the cast itself is legal, so Get has to refuse the value at
    // run time.
    EXPECT_THROW(Engine::PrimitiveMeshes::Get(static_cast<Engine::PrimitiveType>(17)), std::invalid_argument);
}

TEST(Mesh, RefusesArraysThatDoNotFitTogether) {
    const std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // In turn: one normal for three positions, an index count that is no multiple of three, and
    // index 3 where the last vertex is 2.
    EXPECT_THROW(Engine::Mesh(three, {{0, 0, 1}}, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(Engine::Mesh(three, three, {0, 1}), std::invalid_argument);
    EXPECT_THROW(Engine::Mesh(three, three, {0, 1, 3}), std::invalid_argument);
    const Engine::Mesh triangle(three, three, {0, 1, 2});
    EXPECT_EQ(triangle.TriangleCount(), 1u);
    // The corner (1, 1, 0) is no vertex of the triangle; the bounds take the largest value on each
    // axis separately.
    ExpectNear(triangle.Bounds().Max(), {1, 1, 0});
}
