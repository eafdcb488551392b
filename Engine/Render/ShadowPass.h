#pragma once
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Render/StreamBuffer.h"

namespace Engine {

class DrawList;
class GlProgram;
struct CameraView;
struct DrawCounter;

// Draws a soft dark disc on the ground under every mesh renderer that casts a shadow: a flat round quad
// at the bottom of its world box, as wide as the box, darkest in the middle, blended over the opaque
// scene without writing depth; one instanced draw call for all of them. Cheap where a shadow map is not,
// on a software rasteriser.
class ShadowPass {
public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // After the opaque meshes, before anything see-through.
    void Draw(const DrawList& list, const CameraView& view, DrawCounter& counter);

private:
    std::unique_ptr<GlProgram> program;
    int viewProjectionLocation = -1;
    unsigned int vertexArray = 0;
    StreamBuffer buffer;
    std::vector<glm::vec4> discs;  // centre, radius
};

}  // namespace Engine
