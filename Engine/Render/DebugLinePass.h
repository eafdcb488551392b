#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Render/StreamBuffer.h"

namespace Engine {

class GlProgram;
struct CameraView;
struct DrawCounter;

// DebugDraw's lines of the current game time, seen by the main camera: depth-tested ones, then those
// drawn over everything. Two draw calls at most.
class DebugLinePass {
public:
    DebugLinePass();
    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

    void Draw(const CameraView& view, DrawCounter& counter);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };

    std::unique_ptr<GlProgram> program;
    int viewProjectionLocation = -1;
    unsigned int vertexArray = 0;
    StreamBuffer buffer;
    std::vector<Vertex> vertices;
};

}  // namespace Engine
