/*
 * Owns one GL array buffer, reallocating its storage only when an upload outgrows it and otherwise
 * overwriting it from the start.
 */
#include "Engine/Render/StreamBuffer.h"

#include <cstdint>

#include "Engine/Render/GlApi.h"

namespace Engine {

StreamBuffer::StreamBuffer() {
    glGenBuffers(1, &buffer);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &buffer);
}

void StreamBuffer::Bind() const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void StreamBuffer::Upload(const void* data, std::size_t bytes, std::size_t reserveBytes) {
    Bind();
    // Reserves the vector's capacity, not its size: 10 items in a vector with room for 64 allocate
    // 64, so growing to 64 reallocates nothing.
    if (bytes > capacityBytes) {
        capacityBytes = reserveBytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

const void* StreamBuffer::Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace Engine
