#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Render/InstanceBuffer.h"
#include "Engine/Render/MeshInstance.h"

namespace Engine {

class DrawList;
class GlProgram;
class MeshCache;
struct CameraView;
struct DrawCounter;
struct GpuMesh;

// Draws every enabled outline over the mesh renderers of its list, after the opaque scene.
// Front pass: the renderers' silhouettes are marked in the stencil buffer, then their hulls, pushed out
// along smoothed normals by the outline's width in screen pixels, are drawn in the front colour outside
// the marks and where nothing is in front: a ring of fixed width at any distance. Back pass: the parts of
// the renderers that other geometry hides, in the back colour. Instances of one mesh share a draw call,
// so the cost does not grow with the number of outlined objects.
class OutlinePass {
public:
    // Outline widths are pixels at this screen height and scale with the screen.
    static constexpr float ReferenceHeight = 1280.0f;

    explicit OutlinePass(MeshCache& meshes);
    ~OutlinePass();
    OutlinePass(const OutlinePass&) = delete;
    OutlinePass& operator=(const OutlinePass&) = delete;

    void Draw(const DrawList& list, const CameraView& view, DrawCounter& counter);

private:
    struct Item {
        const GpuMesh* mesh;
        std::uint32_t order;
    };

    void Collect(const DrawList& list, float widthScale);
    void Prepare(std::vector<Item>& items, InstanceBuffer& buffer);
    void Issue(const std::vector<Item>& items, const InstanceBuffer& buffer, DrawCounter& counter);

    MeshCache& cache;
    std::unique_ptr<GlProgram> program;
    int viewProjectionLocation = -1;
    int viewportLocation = -1;
    int extrudeLocation = -1;
    std::vector<Item> front;
    std::vector<Item> back;
    InstanceBuffer frontInstances;
    InstanceBuffer backInstances;
    std::vector<MeshInstance> scratch;
};

}  // namespace Engine
