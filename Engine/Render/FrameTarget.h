#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// The offscreen framebuffer a frame is drawn into: colour, depth and stencil, multisampled when asked, and
// a single-sampled copy of the finished frame that the window shows and screenshots read. Drawing offscreen
// keeps screenshots exact whether the window is hidden, covered or smaller than the frame.
class FrameTarget {
public:
    explicit FrameTarget(int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the buffers `size` pixels (when they are not) and binds them for drawing.
    void Begin(glm::ivec2 size);
    // Resolves the frame into the copy.
    void End();
    // Copies the finished frame into the window's back buffer, scaled to fit.
    void Present(glm::ivec2 windowSize) const;
    // The finished frame's pixels, RGB, top row first.
    void ReadPixels(std::vector<std::uint8_t>& rgb) const;
    glm::ivec2 Size() const { return size; }
    bool HasFrame() const { return finished; }

private:
    void Create();
    void Release();

    int samples = 0;
    glm::ivec2 size{0, 0};
    unsigned int drawFramebuffer = 0;
    unsigned int colorBuffer = 0;
    unsigned int depthStencilBuffer = 0;
    unsigned int resolvedFramebuffer = 0;
    unsigned int resolvedColor = 0;
    bool finished = false;
};

}  // namespace Engine
