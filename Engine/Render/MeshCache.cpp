/*
 * Turns a mesh into a vertex array with vertex and index buffers when it is first asked for, and
 * hands back that same copy until the mesh's storage changes or it falls out of use. Get uploads
 * or reuses an entry and stamps it with the current frame; EndFrame advances that frame and sweeps
 * out the stale entries. GL objects are made in Upload and deleted in Release, so Get, EndFrame
 * and the destructor need a current GL context.
 */
#include "Engine/Render/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Render/GlApi.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/PrimitiveMeshes.h"

namespace Engine {
namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 smoothNormal;
};

// Positions closer than this count as one corner when normals are smoothed.
constexpr float kWeldTolerance = 1e-4f;

// Vertices whose positions round to the same grid cell share the normalised sum of their normals.
// At x, 0.49998 and 0.50002 both round to cell 5000. A cube corner with normals along x, y and z
// sums to (1, 1, 1), length 1.732, so its three vertices get (0.577, 0.577, 0.577).
std::vector<glm::vec3> SmoothNormals(const Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    auto keyOf = [](const glm::vec3& p) {
        return Key{std::lround(p.x / kWeldTolerance), std::lround(p.y / kWeldTolerance),
                   std::lround(p.z / kWeldTolerance)};
    };
    std::map<Key, glm::vec3> sums;
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i)
        sums[keyOf(mesh.Positions()[i])] += mesh.Normals()[i];
    std::vector<glm::vec3> result(mesh.VertexCount());
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        // The first loop has added every key, so this lookup inserts nothing.
        const glm::vec3 sum = sums[keyOf(mesh.Positions()[i])];
        const float length = glm::length(sum);
        // Opposite normals at one point (a flat sheet's two sides) cancel; keep the vertex's own then.
        result[i] = length > 1e-4f ? sum / length : mesh.Normals()[i];
    }
    return result;
}

}  // namespace

MeshCache::MeshCache() {
    // Relies on the PrimitiveType values running from 0 without gaps up to the array's size.
    for (std::size_t i = 0; i < primitives.size(); ++i)
        primitives[i] = &PrimitiveMeshes::Get(static_cast<PrimitiveType>(i));
}

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries)
        Release(entry.gpu);
}

// Compares addresses, not contents: a copy of a built-in mesh is not a primitive and can be
// released.
bool MeshCache::IsPrimitive(const Mesh& mesh) const {
    return std::find(primitives.begin(), primitives.end(), &mesh) != primitives.end();
}

const GpuMesh& MeshCache::Get(const Mesh& mesh) {
    auto found = entries.find(&mesh);
    // Only the storage address and the two counts are compared, never the vertices themselves.
    if (found != entries.end() && (found->second.positions != mesh.Positions().data() ||
                                   found->second.vertexCount != mesh.VertexCount() ||
                                   found->second.indexCount != mesh.Indices().size())) {
        Release(found->second.gpu);
        entries.erase(found);
        found = entries.end();
    }
    if (found == entries.end()) {
        Entry entry;
        entry.gpu = Upload(mesh);
        entry.positions = mesh.Positions().data();
        entry.vertexCount = mesh.VertexCount();
        entry.indexCount = mesh.Indices().size();
        entry.keep = IsPrimitive(mesh);
        found = entries.emplace(&mesh, entry).first;
    }
    found->second.lastUsed = frame;
    // An unordered_map keeps its elements in place when it rehashes, so the reference holds until
    // this entry is erased. MeshPass keeps such pointers between its two draw calls.
    return found->second.gpu;
}

void MeshCache::EndFrame() {
    ++frame;
    // Sweeps on every 60th frame only, so release comes somewhat after the limit: an entry last
    // used in frame 10 survives frame 300 (290 unused) and goes in frame 360 (350 unused).
    if (frame % 60 != 0)
        return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.keep && frame - it->second.lastUsed > UnusedFramesBeforeRelease) {
            Release(it->second.gpu);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMesh MeshCache::Upload(const Mesh& mesh) {
    const std::vector<glm::vec3> smooth = SmoothNormals(mesh);
    std::vector<Vertex> vertices(mesh.VertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = Vertex{mesh.Positions()[i], mesh.Normals()[i], smooth[i]};

    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    // Bound before the buffers because the vertex array records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, smoothNormal)));
    // Unbound so that a later index buffer binding cannot change this vertex array.
    glBindVertexArray(0);
    return gpu;
}

void MeshCache::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // Leaves no deleted GL names behind in the caller's struct.
    gpu = GpuMesh{};
}

}  // namespace Engine
