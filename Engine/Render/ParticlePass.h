#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Render/StreamBuffer.h"

namespace Engine {

class GlProgram;
class ParticleSystem;
struct CameraView;
struct DrawCounter;

// Draws the live particles of every enabled particle system as round quads facing the camera, each of its
// particle's size (across, in world units) and colour, blended over the scene without writing depth:
// one instanced draw call for all of them.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(std::span<ParticleSystem* const> systems, const CameraView& view, DrawCounter& counter);

private:
    struct Instance {
        glm::vec4 centerAndSize;
        glm::vec4 color;
    };

    std::unique_ptr<GlProgram> program;
    int viewLocation = -1;
    int projectionLocation = -1;
    unsigned int vertexArray = 0;
    StreamBuffer buffer;
    std::vector<Instance> instances;
};

}  // namespace Engine
