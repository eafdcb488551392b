#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "Engine/Render/GpuMesh.h"

namespace Engine {

class Mesh;

// Uploads each mesh once and hands out its GPU copy on every later frame. The built-in primitives stay for
// the cache's life; a mesh that code built goes once it has not been drawn for a while (its renderer is
// gone), so that replaced meshes do not pile up.
class MeshCache {
public:
    static constexpr std::uint64_t UnusedFramesBeforeRelease = 300;

    MeshCache();
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const Mesh& mesh);
    // Once per frame, after drawing.
    void EndFrame();
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        GpuMesh gpu;
        // A mesh at a reused address is a different mesh when these differ.
        const void* positions = nullptr;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::uint64_t lastUsed = 0;
        bool keep = false;
    };

    static GpuMesh Upload(const Mesh& mesh);
    static void Release(GpuMesh& gpu);
    bool IsPrimitive(const Mesh& mesh) const;

    std::unordered_map<const Mesh*, Entry> entries;
    std::array<const Mesh*, 6> primitives{};
    std::uint64_t frame = 0;
};

}  // namespace Engine
