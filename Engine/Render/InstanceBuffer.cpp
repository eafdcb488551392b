/*
 * Collects a pass's mesh instances and feeds them to instanced draws. The caller fills
 * Instances(), calls Upload once, then calls Bind before drawing each run.
 */
#include "Engine/Render/InstanceBuffer.h"

#include <cstddef>

#include "Engine/Render/GlApi.h"
#include "Engine/Render/GpuMesh.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalInstances = 256;

}  // namespace

InstanceBuffer::InstanceBuffer() {
    instances.reserve(kTypicalInstances);
}

InstanceBuffer::~InstanceBuffer() = default;

void InstanceBuffer::Upload() {
    buffer.Upload(instances);
}

// The start of the run goes into the attribute offsets, so a draw needs no base instance, which
// OpenGL 3.3 and ES 3.0 lack. The stream buffer must be bound before the pointers are set, since
// each pointer captures the buffer bound at that moment.
void InstanceBuffer::Bind(const GpuMesh& mesh, std::size_t first) const {
    glBindVertexArray(mesh.vertexArray);
    buffer.Bind();
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    // A mat4 input takes four consecutive locations, one per column, here 3 to 6.
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = 3 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            StreamBuffer::Offset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        const GLuint location = 7 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            StreamBuffer::Offset(base + offsetof(MeshInstance, normalColumns) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          StreamBuffer::Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribDivisor(10, 1);
}

}  // namespace Engine
