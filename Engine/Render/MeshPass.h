#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Render/InstanceBuffer.h"
#include "Engine/Render/MeshInstance.h"

namespace Engine {

class DrawList;
class GlProgram;
class MeshCache;
class MeshRenderer;
struct CameraView;
struct DrawCounter;
struct GpuMesh;
struct Lighting;

// Draws the frame's mesh renderers lit by one directional light plus ambient light, depth-tested, each
// with the pattern and highlight of its surface.
// Renderers of one mesh share one instanced draw call: opaque ones first, then the see-through ones
// (alpha below 1) from back to front without writing depth.
class MeshPass {
public:
    explicit MeshPass(MeshCache& meshes);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void DrawOpaque(const DrawList& list, const CameraView& view, const Lighting& light,
                    DrawCounter& counter);
    // After the opaque scene and its outlines.
    void DrawTransparent(const CameraView& view, const Lighting& light, DrawCounter& counter);

    // The instance of a renderer drawn with a colour: its model and normal matrices.
    static MeshInstance InstanceOf(const MeshRenderer& renderer, const glm::vec4& color);

private:
    struct Item {
        const GpuMesh* mesh;
        float depth;  // along the camera's forward, for see-through ones
        std::uint32_t instance;
    };

    void Setup(const CameraView& view, const Lighting& light) const;
    void DrawRuns(std::vector<Item>& items, InstanceBuffer& buffer, DrawCounter& counter);

    MeshCache& cache;
    std::unique_ptr<GlProgram> program;
    int viewProjectionLocation = -1;
    int lightDirectionLocation = -1;
    int lightColorLocation = -1;
    int ambientLocation = -1;
    int cameraPositionLocation = -1;
    std::vector<MeshInstance> unsorted;
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    InstanceBuffer opaqueInstances;
    InstanceBuffer transparentInstances;
};

}  // namespace Engine
