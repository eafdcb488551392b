#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Rendering/Bounds.h"

namespace Engine {

// Triangle geometry in an object's local space: one normal per position, three indices per triangle.
// Triangles are wound so that (b - a) x (c - a) points along the outward normal. Immutable once built, so
// renderers share one instance.
class Mesh {
public:
    Mesh() = default;
    // Throws std::invalid_argument when the arrays do not fit together (normal count, index count or an
    // index out of range).
    Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
         std::vector<std::uint32_t> indices);

    const std::vector<glm::vec3>& Positions() const { return positions; }
    const std::vector<glm::vec3>& Normals() const { return normals; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // The box around every position, in local space.
    const Engine::Bounds& Bounds() const { return bounds; }

private:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
    Engine::Bounds bounds;
};

}  // namespace Engine
