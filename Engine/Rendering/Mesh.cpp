/*
 * Takes over the geometry arrays, checks that they fit together and computes their bounding box
 * once, so that later readers need no checks of their own. The checks read the members, as the
 * parameters have been moved from.
 */
#include "Engine/Rendering/Mesh.h"

#include <stdexcept>
#include <string>

namespace Engine {

Mesh::Mesh(std::vector<glm::vec3> meshPositions, std::vector<glm::vec3> meshNormals,
           std::vector<std::uint32_t> meshIndices)
    : positions(std::move(meshPositions)), normals(std::move(meshNormals)), indices(std::move(meshIndices)) {
    if (normals.size() != positions.size()) {
        throw std::invalid_argument("Engine::Mesh: " + std::to_string(normals.size()) + " normals for " +
                                    std::to_string(positions.size()) + " positions; give one per position");
    }
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("Engine::Mesh: " + std::to_string(indices.size()) +
                                    " indices is not a whole number of triangles");
    }
    for (std::uint32_t index : indices) {
        if (index >= positions.size()) {
            throw std::invalid_argument("Engine::Mesh: index " + std::to_string(index) +
                                        " is past the last of " + std::to_string(positions.size()) +
                                        " positions");
        }
    }
    // An empty mesh is valid and keeps the zero box; with no positions, any index has already
    // thrown.
    if (positions.empty())
        return;
    // Starting at the first position keeps the origin out of the box: x values 2 and 4 give centre
    // 3 and extent 1.
    bounds = Engine::Bounds{positions.front(), glm::vec3(0.0f)};
    for (const glm::vec3& position : positions)
        bounds.Encapsulate(position);
}

}  // namespace Engine
