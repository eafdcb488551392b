#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Render/MeshInstance.h"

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

    std::vector<MeshInstance>& Instances() { return instances; }
    void Upload();
    // Binds the mesh's vertex array with its instance attributes starting at instance `first`.
    void Bind(const GpuMesh& mesh, std::size_t first) const;

private:
    std::vector<MeshInstance> instances;
    unsigned int buffer = 0;
    std::size_t capacity = 0;  // instances the GL buffer holds
};

}  // namespace Engine
