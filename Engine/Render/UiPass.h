#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Rect.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/TextPainter.h"

namespace Engine {

class Camera;
class Canvas;
class DrawList;
class GlyphAtlas;
class Image;
class Label;
class ParticlePass;
class ParticleSystem;
class PictureCache;
class QuadBatch;
class Runtime;
class Transform;
struct DrawCounter;

// Images and labels into the quad batch. The labels of the 3D scene (outside any canvas) stand in the
// planes their transforms give them, seen by the main camera and depth-tested. Canvases come after the
// scene: camera canvases, then overlays, each kind by sort order (ties in the order enabled); within a
// canvas, elements in sibling order, parents before children. A camera canvas is seen by its camera at its
// plane distance and depth-tested against the scene; particle systems under a canvas are drawn with it,
// after its elements.
class UiPass {
public:
    UiPass(GlyphAtlas& atlas, PictureCache& pictures);

    void AddSceneLabels(const DrawList& list, const CameraView& view, QuadBatch& batch);
    // `mainCamera` drew the scene: a canvas seen by another camera is not hidden by the scene's depth.
    void AddCanvases(Runtime& runtime, const Camera* mainCamera, glm::vec2 viewport, QuadBatch& batch);
    // Text over everything, `pixels` high per em, its rectangle in screen pixels.
    void AddScreenText(std::string_view text, const Rect& rect, float pixels, const glm::vec4& color,
                       int overlayView, QuadBatch& batch);
    void AddScreenRect(const Rect& rect, const glm::vec4& color, int overlayView, QuadBatch& batch);
    // The canvases added, after the batch is uploaded.
    void DrawCanvases(const QuadBatch& batch, ParticlePass& particles, DrawCounter& counter) const;

    // A filled image's outline in its rectangle, as a fan around its first point (radial fills), or a
    // rectangle (horizontal and vertical fills); points in the rectangle's plane. Public for tests.
    static std::size_t FillShape(const Image& image, const Rect& rect, glm::vec2 (&points)[7]);

private:
    struct Segment {
        std::size_t firstRun;
        std::size_t endRun;
        std::size_t firstSystem;
        std::size_t endSystem;
        bool clearDepth;
        CameraView view;
    };

    void SortCanvases(Runtime& runtime);
    void AddNode(const Transform& node, const CameraView& view, int viewIndex, bool depthTest,
                 QuadBatch& batch);
    void AddImage(const Image& image, int viewIndex, bool depthTest, QuadBatch& batch);
    void AddLabel(const Label& label, const CameraView& view, int viewIndex, bool depthTest,
                  QuadBatch& batch);

    GlyphAtlas& atlas;
    PictureCache& pictures;
    TextPainter text;
    std::vector<Canvas*> canvases;
    std::vector<Segment> segments;
    std::vector<ParticleSystem*> systems;
};

}  // namespace Engine
