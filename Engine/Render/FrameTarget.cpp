/*
 * Owns the offscreen buffers of a frame and moves the finished picture to the window or into
 * memory. Begin() creates or resizes the buffers and binds them, End() resolves the samples and
 * marks the frame finished, and Present() and ReadPixels() then read from FinishedFramebuffer().
 * Without multisampling the second framebuffer is never made and the drawn one is read directly. A
 * current OpenGL context is needed throughout, destruction included.
 */
#include "Engine/Render/FrameTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

#include "Engine/Render/GlApi.h"

namespace Engine {
namespace {

constexpr int kCardSamples = 4;

// Looks for a known software rasteriser's name anywhere in the driver's renderer string; an
// unknown or empty name counts as a graphics card.
bool DrawnInSoftware() {
    const std::string renderer = GlApi::RendererName();
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (renderer.find(rasteriser) != std::string::npos)
            return true;
    }
    return false;
}

int ChosenSamples(int asked) {
    if (asked == FrameTarget::AutomaticSamples)
        return DrawnInSoftware() ? 0 : kCardSamples;
    // One sample is the same as none, so 1 becomes 0 and samples > 0 can stand for "has a separate
    // resolved copy" everywhere else.
    return asked > 1 ? asked : 0;
}

}  // namespace

FrameTarget::FrameTarget(int sampleCount) : samples(ChosenSamples(sampleCount)) {
    if (samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples = std::min(samples, static_cast<int>(most));
        // The driver's limit may have brought the count down to 1, which again means no
        // multisampling.
        if (samples < 2)
            samples = 0;
    }
}

FrameTarget::~FrameTarget() {
    Release();
}

// Can be called with nothing created, since OpenGL ignores the name 0 when deleting. Zeroing the
// names makes a second call harmless and tells Begin() to create again.
void FrameTarget::Release() {
    glDeleteFramebuffers(1, &drawFramebuffer);
    glDeleteFramebuffers(1, &resolvedFramebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthStencilBuffer);
    glDeleteRenderbuffers(1, &resolvedColor);
    drawFramebuffer = resolvedFramebuffer = colorBuffer = depthStencilBuffer = resolvedColor = 0;
    // The finished picture went with its buffers, so Present() shows black until the next End().
    finished = false;
}

void FrameTarget::Create() {
    glGenFramebuffers(1, &drawFramebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthStencilBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // With samples 0 this allocates ordinary single-sampled storage, so both cases share this
    // path.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencilBuffer);
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GLenum resolvedStatus = GL_FRAMEBUFFER_COMPLETE;
    // The resolved copy has colour only: depth and stencil are not needed once the frame is drawn.
    if (samples > 0) {
        glGenFramebuffers(1, &resolvedFramebuffer);
        glGenRenderbuffers(1, &resolvedColor);
        glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor);
        resolvedStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolvedStatus != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("Engine::FrameTarget: the driver cannot draw into a " +
                                 std::to_string(size.x) + " x " + std::to_string(size.y) +
                                 " framebuffer with " + std::to_string(samples) + " samples");
    }
}

// Without multisampling the drawn frame is its own copy: a full-screen copy less per frame.
unsigned int FrameTarget::FinishedFramebuffer() const {
    return samples > 0 ? resolvedFramebuffer : drawFramebuffer;
}

void FrameTarget::Begin(glm::ivec2 frameSize) {
    // A minimised window can report a size of 0; at least one pixel each way keeps the framebuffer
    // complete.
    frameSize = glm::max(frameSize, glm::ivec2(1));
    if (frameSize != size || drawFramebuffer == 0) {
        Release();
        size = frameSize;
        Create();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glViewport(0, 0, size.x, size.y);
}

void FrameTarget::End() {
    if (samples > 0) {
        // A multisampled blit cannot scale, so the resolve is done here at equal size and
        // Present() stretches the single-sampled copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    finished = true;
}

void FrameTarget::Present(glm::ivec2 windowSize) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    // The scissor box also clips clears and blits, and a leftover one would cut the picture in the
    // window.
    glDisable(GL_SCISSOR_TEST);
    if (!finished) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // The copy covers the whole window: nothing to clear first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFramebuffer());
    // At equal sizes each pixel is copied exactly; filtering is used only when the picture is
    // stretched or shrunk.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      size == windowSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::ReadPixels(std::vector<std::uint8_t>& rgb) const {
    const auto width = static_cast<std::size_t>(size.x), height = static_cast<std::size_t>(size.y);
    std::vector<std::uint8_t> bottomUp(width * height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFramebuffer());
    // Rows are packed without padding. The default alignment of 4 would pad a 5 pixel row from 15
    // to 16 bytes and write past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgb.resize(bottomUp.size());
    for (std::size_t row = 0; row < height; ++row) {
        // OpenGL returns the bottom row first, so rows are copied in reverse: at height 3, output
        // row 0 comes from source row 2.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * width * 3), width * 3,
                    rgb.begin() + static_cast<std::ptrdiff_t>(row * width * 3));
    }
}

}  // namespace Engine
