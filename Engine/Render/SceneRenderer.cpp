/*
 * Draws one frame into an offscreen target and hands the result on to the window, a pixel buffer
 * or a PNG. Draw brackets DrawFrame with the target's Begin and End; inside, the scene is
 * collected first, then the labels, canvases and overlay text are built as quads and uploaded
 * together, and only then do the passes issue their draw calls. Presenting and reading back work
 * on the frame the target holds, so they come after Draw.
 */
#include "Engine/Render/SceneRenderer.h"

#include <cstdio>
#include <stdexcept>

#include <stb_image_write.h>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/DebugLinePass.h"
#include "Engine/Render/FrameTarget.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/MeshPass.h"
#include "Engine/Render/OutlinePass.h"
#include "Engine/Render/ParticlePass.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/ShadowPass.h"
#include "Engine/Render/UiPass.h"

namespace Engine {
namespace {

constexpr float kOverlayTextPixels = 16.0f;

}  // namespace

// The caches are built before the passes because the mesh, outline and UI passes take references
// to them; members are destroyed in reverse order, so the caches also outlive those passes. The
// body already calls GL, so a context must be current here.
SceneRenderer::SceneRenderer(const Settings& rendererSettings)
    : settings(rendererSettings),
      target(std::make_unique<FrameTarget>(settings.samples)),
      meshes(std::make_unique<MeshCache>()),
      glyphs(
          std::make_unique<GlyphAtlas>(settings.fontPath.empty() ? ZANDOR_DEFAULT_FONT : settings.fontPath)),
      pictures(std::make_unique<PictureCache>()),
      meshPass(std::make_unique<MeshPass>(*meshes)),
      shadowPass(std::make_unique<ShadowPass>()),
      outlinePass(std::make_unique<OutlinePass>(*meshes)),
      particlePass(std::make_unique<ParticlePass>()),
      debugLinePass(std::make_unique<DebugLinePass>()),
      quads(std::make_unique<QuadBatch>()),
      uiPass(std::make_unique<UiPass>(*glyphs, *pictures)) {
    glFrontFace(GL_CW);  // left-handed world and view: outward faces wind clockwise on the screen
    glCullFace(GL_BACK);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
}

// Defined here because the header only forward-declares most pass and cache types, and unique_ptr
// needs them complete to delete them.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Runtime& runtime, glm::ivec2 size) {
    counter = DrawCounter{};
    target->Begin(size);
    try {
        DrawFrame(runtime, glm::vec2(target->Size()));
    } catch (...) {
        // A camera with impossible settings, say: the window keeps its last good frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw;
    }
    target->End();
    meshes->EndFrame();
    // Set only once a frame has succeeded: the overlay text built during DrawFrame therefore shows
    // the previous frame's count, and a frame that throws leaves it unchanged.
    lastDrawCalls = counter.calls;
}

void SceneRenderer::DrawFrame(Runtime& runtime, glm::vec2 viewport) {
    // glClear obeys the scissor box and the write masks, so whatever an earlier pass left in them
    // has to be undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(settings.background.x, settings.background.y, settings.background.z, settings.background.w);
    GlApi::ClearDepth(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    drawList.Collect(runtime);
    const Camera* camera = Camera::Main();
    // Without a main camera the scene passes are skipped, and only the canvases and the overlay
    // text are drawn.
    const CameraView view = camera ? CameraView::Of(*camera, viewport) : CameraView::Overlay(viewport);

    // Labels, canvases and overlay text share one batch. The run counts taken between them mark
    // which runs belong to whom, so each part can be drawn at its own moment after a single
    // upload.
    quads->Clear();
    const std::size_t firstLabelRun = quads->RunCount();
    if (camera)
        uiPass->AddSceneLabels(drawList, view, *quads);
    const std::size_t endLabelRun = quads->RunCount();
    uiPass->AddCanvases(runtime, camera, viewport, *quads);
    const std::size_t firstOverlayRun = quads->RunCount();
    if (debugOverlay)
        DrawOverlayText(quads->AddView(CameraView::Overlay(viewport).viewProjection));
    const std::size_t endOverlayRun = quads->RunCount();
    // Must follow the last added quad and precede the first draw that uses the batch.
    quads->Upload();

    if (camera) {
        // Opaque meshes fill the depth buffer first; the shadows and see-through meshes then blend
        // over their colours.
        meshPass->DrawOpaque(drawList, view, lighting, counter);
        shadowPass->Draw(drawList, view, counter);
        outlinePass->Draw(drawList, view, counter);
        meshPass->DrawTransparent(view, lighting, counter);
        particlePass->Draw(drawList.ParticleSystems(), view, counter);
        quads->Draw(firstLabelRun, endLabelRun, counter);
        if (debugOverlay)
            debugLinePass->Draw(view, counter);
    }
    uiPass->DrawCanvases(*quads, *particlePass, counter);
    // With the overlay off both run indices are equal, so the range is empty.
    quads->Draw(firstOverlayRun, endOverlayRun, counter);
}

// Only adds quads to the batch, so it has to run before the upload. The times are kept in seconds
// and shown in milliseconds.
void SceneRenderer::DrawOverlayText(int overlayView) {
    char text[96];
    std::snprintf(text, sizeof text, "draw calls %d\nsimulation %.2f ms\ndrawing %.2f ms", lastDrawCalls,
                  static_cast<double>(frameTimes.simulation) * 1000.0,
                  static_cast<double>(frameTimes.drawing) * 1000.0);
    const glm::vec2 viewport(target->Size());
    // Room for three lines of text: 3.6 * 16 * 1.2 = 69.12 pixels. Since y counts from the bottom,
    // a viewport 720 high puts the panel at y = 642.88 and its top edge at 712, 8 pixels below the
    // frame's.
    const float height = 3.6f * kOverlayTextPixels * 1.2f;
    const Rect panel{8.0f, viewport.y - 8.0f - height, 13.0f * kOverlayTextPixels, height};
    uiPass->AddScreenRect(panel, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), overlayView, *quads);
    const Rect inner{panel.x + 6.0f, panel.y, panel.width - 12.0f, panel.height - 4.0f};
    uiPass->AddScreenText(text, inner, kOverlayTextPixels, glm::vec4(1.0f), overlayView, *quads);
}

void SceneRenderer::Finish() const {
    glFinish();
}

void SceneRenderer::Present(glm::ivec2 windowSize) const {
    target->Present(windowSize);
}

glm::ivec2 SceneRenderer::FrameSize() const {
    return target->Size();
}

void SceneRenderer::ReadPixels(std::vector<std::uint8_t>& rgb) const {
    if (!target->HasFrame())
        throw std::runtime_error("Engine::SceneRenderer: no frame has been drawn yet");
    target->ReadPixels(rgb);
}

void SceneRenderer::Screenshot(const std::string& path) const {
    std::vector<std::uint8_t> rgb;
    ReadPixels(rgb);
    const glm::ivec2 size = target->Size();
    // The rows are tightly packed RGB, so the stride is three bytes per pixel: 3840 for a width of
    // 1280. stb reports failure as 0.
    if (stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) == 0)
        throw std::runtime_error("Engine::SceneRenderer: cannot write the screenshot \"" + path + "\"");
}

}  // namespace Engine
