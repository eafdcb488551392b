#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// The offscreen framebuffer a frame is drawn into: colour, depth and stencil, multisampled when asked, and
// then a single-sampled copy of the finished frame that the window shows and screenshots read. Drawing
// offscreen keeps screenshots exact whether the window is hidden, covered or smaller than the frame.
class FrameTarget {
public:
    // 4 samples on a graphics card, none on a software rasteriser, where they make a frame take more than
    // twice as long.
    static constexpr int AutomaticSamples = -1;

    // `samples` 0 or 1: no multisampling; more are capped at what the driver offers.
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
    // Samples per pixel drawn; 0 without multisampling.
    int Samples() const { return samples; }
    bool HasFrame() const { return finished; }

private:
    void Create();
    void Release();
    unsigned int FinishedFramebuffer() const;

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
