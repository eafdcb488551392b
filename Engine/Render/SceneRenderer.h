#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameTarget.h"
#include "Engine/Render/FrameTimes.h"
#include "Engine/Render/Lighting.h"

namespace Engine {

class Runtime;
class DebugLinePass;
class FrameTarget;
class GlyphAtlas;
class MeshCache;
class MeshPass;
class OutlinePass;
class ShadowPass;
class ParticlePass;
class PictureCache;
class QuadBatch;
class UiPass;

// Draws a Runtime's scene with OpenGL 3.3 into an offscreen frame: the main camera's view of the mesh
// renderers (lit, depth-tested), outlines, see-through meshes, particles and 3D labels, the debug lines
// while the debug overlay is on, then the canvases, then the overlay's own text (draw calls and frame
// time). Needs a current GL context for its whole life. Meshes, glyphs and pictures are uploaded once;
// a steady frame allocates nothing. (Engine::Renderer is the component base; this draws them all.)
class SceneRenderer {
public:
    struct Settings {
        int samples = FrameTarget::AutomaticSamples;
        glm::vec4 background{0.16f, 0.18f, 0.23f, 1.0f};
        std::string fontPath;  // empty: DejaVu Sans
    };

    explicit SceneRenderer(const Settings& settings);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame of `size` pixels.
    void Draw(Runtime& runtime, glm::ivec2 size);
    // Waits until the GPU has finished every command so far, for timing a frame.
    void Finish() const;
    // Shows the last frame in the current window's back buffer.
    void Present(glm::ivec2 windowSize) const;
    // Writes the last frame as a PNG. Throws std::runtime_error before any frame or when the file cannot
    // be written.
    void Screenshot(const std::string& path) const;
    // The last frame's pixels, RGB, top row first, and its size.
    void ReadPixels(std::vector<std::uint8_t>& rgb) const;
    glm::ivec2 FrameSize() const;

    // Samples per pixel of the scene; 0 without multisampling.
    int Samples() const { return target->Samples(); }
    // Draw calls of the last frame.
    int DrawCalls() const { return lastDrawCalls; }
    bool DebugOverlay() const { return debugOverlay; }
    void SetDebugOverlay(bool value) { debugOverlay = value; }
    // What the caller measured for the last frame, shown by the overlay.
    void SetFrameTimes(const FrameTimes& times) { frameTimes = times; }
    Engine::Lighting& Lighting() { return lighting; }

    const MeshCache& Meshes() const { return *meshes; }
    const GlyphAtlas& Glyphs() const { return *glyphs; }
    const PictureCache& Pictures() const { return *pictures; }

private:
    void DrawFrame(Runtime& runtime, glm::vec2 viewport);
    void DrawOverlayText(int overlayView);

    Settings settings;
    std::unique_ptr<FrameTarget> target;
    std::unique_ptr<MeshCache> meshes;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<PictureCache> pictures;
    std::unique_ptr<MeshPass> meshPass;
    std::unique_ptr<ShadowPass> shadowPass;
    std::unique_ptr<OutlinePass> outlinePass;
    std::unique_ptr<ParticlePass> particlePass;
    std::unique_ptr<DebugLinePass> debugLinePass;
    std::unique_ptr<QuadBatch> quads;
    std::unique_ptr<UiPass> uiPass;
    DrawList drawList;
    Engine::Lighting lighting;
    DrawCounter counter;
    int lastDrawCalls = 0;
    FrameTimes frameTimes;
    bool debugOverlay = false;
};

}  // namespace Engine
