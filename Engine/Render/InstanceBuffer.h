#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Render/MeshInstance.h"
#include "Engine/Render/StreamBuffer.h"

namespace Engine {

struct GpuMesh;

// One frame's mesh instances of a pass, uploaded in one go; each draw points a mesh's per-instance
// attributes (locations 3 to 10) at its run of instances. The buffer only grows.
class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // How a vertex shader drawing these instances starts: the inputs Bind feeds.
    static constexpr const char* VertexShaderStart = R"(
layout(location = 3) in mat4 model;
layout(location = 7) in vec4 normalColumn0;
layout(location = 8) in vec4 normalColumn1;
layout(location = 9) in vec4 normalColumn2;
layout(location = 10) in vec4 color;
)";

    std::vector<MeshInstance>& Instances() { return instances; }
    void Upload();
    // Binds the mesh's vertex array with its instance attributes starting at instance `first`.
    void Bind(const GpuMesh& mesh, std::size_t first) const;

private:
    std::vector<MeshInstance> instances;
    StreamBuffer buffer;
};

}  // namespace Engine
