#pragma once

namespace Engine {

// A mesh's vertex array on the GPU: positions, normals and smoothed normals (averaged over every vertex at
// the same position, so that an outline hull pushed out along them has no cracks at hard edges).
struct GpuMesh {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
};

}  // namespace Engine
