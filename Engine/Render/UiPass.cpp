/*
 * Gathers images and labels into the quad batch, then draws the canvases from it. AddCanvases
 * sorts the canvases, walks each one's transform tree, and adds quads and triangles to the batch
 * while setting particle systems aside. For each canvas it records a Segment, a range of batch
 * runs and a range of systems, which DrawCanvases later plays back in the same order. DrawCanvases
 * therefore needs the same batch that the last AddCanvases filled. Scene labels, screen text and
 * screen rectangles go into the batch without a segment, so drawing them is left to the caller.
 */
#include "Engine/Render/UiPass.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/ParticlePass.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasRegistry.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalCanvases = 16;
constexpr std::size_t kTypicalSystems = 64;
constexpr float kPi = 3.14159265358979f;

// Drawing order of root canvases: camera canvases first, then by sort order.
bool DrawsBefore(const Canvas& a, const Canvas& b) {
    // The kind is compared before the sort order, so an overlay of order -5 still comes after a
    // camera canvas of order 10.
    const bool aOverlay = !a.UsesCamera(), bOverlay = !b.UsesCamera();
    if (aOverlay != bOverlay)
        return !aOverlay;
    return a.SortOrder() < b.SortOrder();
}

// Screen pixels per unit of a transform's local plane.
float PixelsPerLocalUnit(const glm::mat4& toWorld, const CameraView& view) {
    // The first column's length is the transform's scale along its local x; the view's scale is
    // taken at the transform's origin. A scale of 2 where the view shows 50 pixels per unit gives
    // 100. Only x is measured, and one value serves the whole element, even if perspective makes
    // its far side smaller.
    return glm::length(glm::vec3(toWorld[0])) * view.PixelsPerUnitAt(glm::vec3(toWorld[3]));
}

glm::vec3 ToWorld(const glm::mat4& toWorld, glm::vec2 point) {
    return glm::vec3(toWorld * glm::vec4(point, 0.0f, 1.0f));
}

}  // namespace

UiPass::UiPass(GlyphAtlas& glyphs, PictureCache& pictureCache)
    : atlas(glyphs), pictures(pictureCache), text(glyphs) {
    canvases.reserve(kTypicalCanvases);
    segments.reserve(kTypicalCanvases);
    systems.reserve(kTypicalSystems);
}

void UiPass::AddSceneLabels(const DrawList& list, const CameraView& view, QuadBatch& batch) {
    if (list.Labels().empty())
        return;
    // The view is added only once there is a label to use it, so a scene without labels leaves the
    // batch untouched.
    const int viewIndex = batch.AddView(view.viewProjection);
    for (const Label* label : list.Labels())
        AddLabel(*label, view, viewIndex, true, batch);
}

void UiPass::SortCanvases(Runtime& runtime) {
    canvases.clear();
    // Insertion keeps ties in the order enabled, and needs no buffer.
    for (Canvas* canvas : runtime.Service<CanvasRegistry>().Canvases()) {
        auto at = canvases.end();
        // Walks back from the end while the new canvas belongs earlier. DrawsBefore is false for
        // equals, so a tie stops the walk: overlays enabled with orders 0, 2, 0 end as first,
        // third, second.
        while (at != canvases.begin() && DrawsBefore(*canvas, **(at - 1)))
            --at;
        canvases.insert(at, canvas);
    }
}

void UiPass::AddCanvases(Runtime& runtime, const Camera* mainCamera, glm::vec2 viewport, QuadBatch& batch) {
    // Segments hold indices into the systems list, so both lists are emptied together.
    segments.clear();
    systems.clear();
    SortCanvases(runtime);
    const CameraView overlay = CameraView::Overlay(viewport);
    // The overlay view is added at the first overlay canvas and shared by the later ones; -1 means
    // not added yet.
    int overlayIndex = -1;
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled())
            continue;
        const bool camera = canvas->UsesCamera();
        // WorldCamera is dereferenced here without a check, so UsesCamera must be true only when
        // there is a camera.
        const CameraView view = camera ? CameraView::Of(*canvas->WorldCamera(), viewport) : overlay;
        int viewIndex = 0;
        if (camera) {
            viewIndex = batch.AddView(view.viewProjection);
        } else {
            if (overlayIndex < 0)
                overlayIndex = batch.AddView(overlay.viewProjection);
            viewIndex = overlayIndex;
        }
        // The canvas has to start a run of its own: if its first quads joined the previous
        // canvas's run, the run range recorded below would miss them.
        batch.Break();
        // Both ends are placeholders until AddNode has walked the tree. The view is copied in
        // because the particles need it at draw time, when this local is gone.
        Segment segment{
            batch.RunCount(), 0, systems.size(), 0, camera && canvas->WorldCamera() != mainCamera, view};
        AddNode(canvas->transform(), view, viewIndex, camera, batch);
        segment.endRun = batch.RunCount();
        segment.endSystem = systems.size();
        segments.push_back(segment);
    }
}

void UiPass::AddNode(const Transform& node, const CameraView& view, int viewIndex, bool depthTest,
                     QuadBatch& batch) {
    // An inactive object hides its whole subtree, while a disabled component hides only itself.
    // The node's own components come before its children, so children are painted over their
    // parent.
    const SceneObject& object = node.sceneObject();
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            AddImage(*image, viewIndex, depthTest, batch);
        else if (const auto* label = dynamic_cast<const Label*>(component.get()))
            AddLabel(*label, view, viewIndex, depthTest, batch);
        else if (auto* particles = dynamic_cast<ParticleSystem*>(component.get()))
            systems.push_back(particles);
    }
    for (const Transform* child : node.Children())
        AddNode(*child, view, viewIndex, depthTest, batch);
}

// Writes the outline into points and returns how many are used, 0 when there is nothing to draw.
// Horizontal and vertical fills write bottom left, top left, top right, bottom right, the corner
// order AddImage hands to Quad. A radial fill uses at most seven points: centre, top middle, four
// corners and the end point.
std::size_t UiPass::FillShape(const Image& image, const Rect& rect, glm::vec2 (&points)[7]) {
    const float amount = image.FillAmount();
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return 0;
    switch (image.Method()) {
        case FillMethod::Horizontal: {
            // From the left edge.
            const float right = rect.x + rect.width * amount;
            points[0] = {rect.x, rect.y};
            points[1] = {rect.x, rect.y + rect.height};
            points[2] = {right, rect.y + rect.height};
            points[3] = {right, rect.y};
            return 4;
        }
        case FillMethod::Vertical: {
            // From the bottom edge.
            const float top = rect.y + rect.height * amount;
            points[0] = {rect.x, rect.y};
            points[1] = {rect.x, top};
            points[2] = {rect.x + rect.width, top};
            points[3] = {rect.x + rect.width, rect.y};
            return 4;
        }
        case FillMethod::Radial:
            break;
    }
    // Clockwise from twelve o'clock, as a clock's hand sweeps: the centre, the top middle, every corner the
    // hand has passed, and the point it points at on the rectangle's edge.
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    const float end = amount * 2.0f * kPi;
    // Scales the direction until it meets the nearer of the side and the top or bottom edge. A
    // component close to zero gets a huge distance instead of a division by zero, so the other one
    // decides.
    auto onEdge = [&](float angle) {
        const glm::vec2 direction{std::sin(angle), std::cos(angle)};
        const float toSide = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
        const float toTop = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
        return center + direction * std::min(toSide, toTop);
    };
    // The angle from twelve o'clock to the top right corner; the others follow by symmetry. A 200
    // by 100 rectangle at the origin has its corners at about 1.11, 2.03, 4.25 and 5.18 radians.
    // An amount of 0.5 ends at 3.14, past two corners, so the outline is centre, (100, 100), (200,
    // 100), (200, 0) and (100, 0).
    const float corner = std::atan2(half.x, half.y);
    const float cornerAngles[4] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
    const glm::vec2 corners[4] = {
        rect.Max(), {rect.x + rect.width, rect.y}, rect.Min(), {rect.x, rect.y + rect.height}};
    std::size_t count = 0;
    points[count++] = center;
    points[count++] = {center.x, rect.y + rect.height};
    for (int i = 0; i < 4; ++i) {
        if (cornerAngles[i] < end)
            points[count++] = corners[i];
    }
    // A full turn ends exactly on the point it started from, so rounding in sin and cos leaves no
    // gap at the top.
    points[count++] = amount >= 1.0f ? glm::vec2(center.x, rect.y + rect.height) : onEdge(end);
    return count;
}

void UiPass::AddImage(const Image& image, int viewIndex, bool depthTest, QuadBatch& batch) {
    if (image.Color().w <= 0.0f)
        return;
    const UiRect* uiRect = image.GetComponent<UiRect>();
    if (!uiRect)
        return;
    const Rect rect = uiRect->LocalRect();
    glm::vec2 points[7];
    const std::size_t count = FillShape(image, rect, points);
    if (count == 0)
        return;
    // With no picture name, or a texture of 0 from the cache, the image is drawn in plain colour
    // through the atlas's white spot, the same texture labels use.
    unsigned int texture = image.Picture().empty() ? 0 : pictures.Get(image.Picture());
    const bool white = texture == 0;
    if (white)
        texture = atlas.Texture();
    batch.SetState(texture, viewIndex, depthTest);
    const glm::mat4 toWorld = image.transform().LocalToWorldMatrix();
    // Texture v runs down while the rectangle's y runs up, hence the flip. The division is sound
    // because FillShape returns 0 for a rectangle without width or height.
    auto uvOf = [&](glm::vec2 point) {
        if (white)
            return atlas.WhiteUv();
        return glm::vec2((point.x - rect.x) / rect.width, 1.0f - (point.y - rect.y) / rect.height);
    };
    // The picture is cropped by the fill, not squeezed: a horizontal amount of 0.5 gives corners
    // (0, 0) and (0.5, 1), its left half. Points 1 and 3 are the top left and bottom right.
    if (image.Method() != FillMethod::Radial) {
        const glm::vec3 corners[4] = {ToWorld(toWorld, points[0]), ToWorld(toWorld, points[1]),
                                      ToWorld(toWorld, points[2]), ToWorld(toWorld, points[3])};
        batch.Quad(corners, uvOf(points[1]), uvOf(points[3]), image.Color());
        return;
    }
    // Every triangle shares the centre, so a count of n points makes n - 2 triangles; five points
    // make three.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const glm::vec3 triangle[3] = {ToWorld(toWorld, points[0]), ToWorld(toWorld, points[i]),
                                       ToWorld(toWorld, points[i + 1])};
        const glm::vec2 uvs[3] = {uvOf(points[0]), uvOf(points[i]), uvOf(points[i + 1])};
        batch.Triangle(triangle, uvs, image.Color());
    }
}

void UiPass::AddLabel(const Label& label, const CameraView& view, int viewIndex, bool depthTest,
                      QuadBatch& batch) {
    if (label.Text().empty() || label.Color().w <= 0.0f)
        return;
    // Unlike an image, a label needs no UiRect; without one it is laid out in a default Rect.
    const UiRect* uiRect = label.GetComponent<UiRect>();
    const Rect rect = uiRect ? uiRect->LocalRect() : Rect{};
    const glm::mat4 toWorld = label.transform().LocalToWorldMatrix();
    // Paint leaves the batch's state to its caller, so this has to come first.
    batch.SetState(atlas.Texture(), viewIndex, depthTest);
    text.Paint(label.Text(), TextPainter::Style{label.FontSize(), label.Alignment(), label.Color()}, rect,
               toWorld, PixelsPerLocalUnit(toWorld, view), batch);
}

void UiPass::AddScreenRect(const Rect& rect, const glm::vec4& color, int overlayView, QuadBatch& batch) {
    batch.SetState(atlas.Texture(), overlayView, false);
    const glm::vec3 corners[4] = {{rect.x, rect.y, 0.0f},
                                  {rect.x, rect.y + rect.height, 0.0f},
                                  {rect.x + rect.width, rect.y + rect.height, 0.0f},
                                  {rect.x + rect.width, rect.y, 0.0f}};
    // Both texture corners are the same white point, so the colour fills the rectangle evenly.
    batch.Quad(corners, atlas.WhiteUv(), atlas.WhiteUv(), color);
}

void UiPass::AddScreenText(std::string_view screenText, const Rect& rect, float pixels,
                           const glm::vec4& color, int overlayView, QuadBatch& batch) {
    batch.SetState(atlas.Texture(), overlayView, false);
    // The rectangle is already in screen pixels, so the identity matrix and a scale of 1 make one
    // unit one pixel.
    text.Paint(screenText, TextPainter::Style{pixels, TextAlignment::TopLeft, color}, rect, glm::mat4(1.0f),
               1.0f, batch);
}

// Each canvas is finished, quads and then particles, before the next begins, so a later canvas
// covers an earlier one's particles too. The depth clear has to precede the canvas's own quads,
// which are depth-tested.
void UiPass::DrawCanvases(const QuadBatch& batch, ParticlePass& particles, DrawCounter& counter) const {
    for (const Segment& segment : segments) {
        if (segment.clearDepth)
            glClear(GL_DEPTH_BUFFER_BIT);
        batch.Draw(segment.firstRun, segment.endRun, counter);
        if (segment.endSystem > segment.firstSystem) {
            particles.Draw(std::span<ParticleSystem* const>(systems.data() + segment.firstSystem,
                                                            segment.endSystem - segment.firstSystem),
                           segment.view, counter);
        }
    }
}

}  // namespace Engine
