#include "Engine/Rendering/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace Engine {
namespace {

constexpr float Pi = 3.14159265358979f;

struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;

    std::uint32_t Next() const { return static_cast<std::uint32_t>(positions.size()); }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    Mesh Finish() { return Mesh(std::move(positions), std::move(normals), std::move(indices)); }
};

// A flat rectangle centre +- u +- v facing u x v, in cells x cells squares.
void AddGrid(Builder& mesh, glm::vec3 center, glm::vec3 u, glm::vec3 v, int cells) {
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    const std::uint32_t first = mesh.Next();
    const auto side = static_cast<std::uint32_t>(cells + 1);
    for (int a = 0; a <= cells; ++a) {
        for (int b = 0; b <= cells; ++b) {
            const float s = 2.0f * static_cast<float>(a) / static_cast<float>(cells) - 1.0f;
            const float t = 2.0f * static_cast<float>(b) / static_cast<float>(cells) - 1.0f;
            mesh.positions.push_back(center + u * s + v * t);
            mesh.normals.push_back(normal);
        }
    }
    for (std::uint32_t a = 0; a < side - 1; ++a) {
        for (std::uint32_t b = 0; b < side - 1; ++b) {
            const std::uint32_t p00 = first + a * side + b;
            const std::uint32_t p10 = p00 + side;
            mesh.Triangle(p00, p10, p10 + 1);
            mesh.Triangle(p00, p10 + 1, p00 + 1);
        }
    }
}

// One ring of a surface of revolution around Y: its radius and height, and the normal's radial and
// vertical parts. Rings are joined in order and wound like a sphere's rings taken from its top pole
// down, so a cap faces up when its rings run outward and down when they run inward.
struct Ring {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

void AddLathe(Builder& mesh, const std::vector<Ring>& rings) {
    const int segments = PrimitiveMeshes::RoundSegments;
    const auto columns = static_cast<std::uint32_t>(segments + 1);  // the seam column is doubled
    const std::uint32_t first = mesh.Next();
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * Pi * static_cast<float>(j % segments) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            mesh.positions.push_back({ring.radius * c, ring.y, ring.radius * s});
            mesh.normals.push_back(
                glm::normalize(glm::vec3(ring.normalRadial * c, ring.normalY, ring.normalRadial * s)));
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t j = 0; j < columns - 1; ++j) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(i) * columns + j;
            const std::uint32_t b = a + columns, c = a + 1, d = b + 1;
            // A ring of radius 0 is a pole: its half of the quad has no area.
            if (rings[i].radius > 0.0f)
                mesh.Triangle(a, c, b);
            if (rings[i + 1].radius > 0.0f)
                mesh.Triangle(c, d, b);
        }
    }
}

// Rings of a sphere of radius r from polar angle `from` to `to`, raised by `lift`.
void AddSphereRings(std::vector<Ring>& rings, float r, float from, float to, int steps, float lift) {
    for (int i = 0; i <= steps; ++i) {
        const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // Exact zeros at the poles, so that the lathe sees them.
        const float s = (theta == 0.0f || theta == Pi) ? 0.0f : std::sin(theta);
        const float c = std::cos(theta);
        rings.push_back({r * s, r * c + lift, s, c});
    }
}

Mesh BuildBox() {
    Builder mesh;
    const glm::vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    AddGrid(mesh, x, y, z, 1);
    AddGrid(mesh, -x, z, y, 1);
    AddGrid(mesh, y, z, x, 1);
    AddGrid(mesh, -y, x, z, 1);
    AddGrid(mesh, z, x, y, 1);
    AddGrid(mesh, -z, y, x, 1);
    return mesh.Finish();
}

Mesh BuildSphere() {
    Builder mesh;
    std::vector<Ring> rings;
    AddSphereRings(rings, 0.5f, 0.0f, Pi, PrimitiveMeshes::SphereRings, 0.0f);
    AddLathe(mesh, rings);
    return mesh.Finish();
}

Mesh BuildCapsule() {
    Builder mesh;
    std::vector<Ring> rings;
    const int half = PrimitiveMeshes::SphereRings / 2;
    AddSphereRings(rings, 0.5f, 0.0f, Pi / 2.0f, half, 0.5f);
    AddSphereRings(rings, 0.5f, Pi / 2.0f, Pi, half, -0.5f);
    AddLathe(mesh, rings);
    return mesh.Finish();
}

Mesh BuildCylinder() {
    Builder mesh;
    AddLathe(mesh, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}});
    AddLathe(mesh, {{0.0f, 1.0f, 0.0f, 1.0f}, {0.5f, 1.0f, 0.0f, 1.0f}});
    AddLathe(mesh, {{0.5f, -1.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f, -1.0f}});
    return mesh.Finish();
}

Mesh BuildPlane() {
    Builder mesh;
    AddGrid(mesh, glm::vec3(0.0f), {0, 0, 5.0f}, {5.0f, 0, 0}, PrimitiveMeshes::PlaneCells);
    return mesh.Finish();
}

Mesh BuildQuad() {
    Builder mesh;
    AddGrid(mesh, glm::vec3(0.0f), {0, 0.5f, 0}, {0.5f, 0, 0}, 1);
    return mesh.Finish();
}

constexpr std::size_t PrimitiveCount = 6;

}  // namespace

Mesh PrimitiveMeshes::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return BuildBox();
        case PrimitiveType::Sphere:
            return BuildSphere();
        case PrimitiveType::Capsule:
            return BuildCapsule();
        case PrimitiveType::Cylinder:
            return BuildCylinder();
        case PrimitiveType::Plane:
            return BuildPlane();
        case PrimitiveType::Quad:
            return BuildQuad();
    }
    throw std::invalid_argument("Engine::PrimitiveMeshes: unknown primitive type " +
                                std::to_string(static_cast<int>(type)));
}

const Mesh& PrimitiveMeshes::Get(PrimitiveType type) {
    static std::array<std::unique_ptr<const Mesh>, PrimitiveCount> cache;
    const auto slot = static_cast<std::size_t>(type);
    if (slot >= cache.size()) {
        throw std::invalid_argument("Engine::PrimitiveMeshes: unknown primitive type " +
                                    std::to_string(static_cast<int>(type)));
    }
    if (!cache[slot])
        cache[slot] = std::make_unique<const Mesh>(Build(type));
    return *cache[slot];
}

}  // namespace Engine
