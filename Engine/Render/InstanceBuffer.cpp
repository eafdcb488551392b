#include "Engine/Render/InstanceBuffer.h"

#include <cstdint>

#include <epoxy/gl.h>

#include "Engine/Render/GpuMesh.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalInstances = 256;

const void* At(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

InstanceBuffer::InstanceBuffer() {
    instances.reserve(kTypicalInstances);
    glGenBuffers(1, &buffer);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer);
}

void InstanceBuffer::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (instances.size() > capacity) {
        capacity = instances.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                        instances.data());
    }
}

void InstanceBuffer::Bind(const GpuMesh& mesh, std::size_t first) const {
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = 3 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              At(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        const GLuint location = 7 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              At(base + offsetof(MeshInstance, normalColumns) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, At(base + offsetof(MeshInstance, color)));
    glVertexAttribDivisor(10, 1);
}

}  // namespace Engine
