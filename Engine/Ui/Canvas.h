#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/PointerConsumer.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Button;
class UiRect;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a screen-space user interface. Its children draw in sibling order (later ones in front),
// each laid out by its UiRect. The canvas covers the screen in canvas units: the screen size divided by a
// scale that fits the reference resolution to the screen (matching width, height or a blend of both).
// Overlay: drawn over everything, one canvas unit is ScaleFactor() screen pixels and world positions are
// screen pixels (z = 0). Camera: the canvas plane sits planeDistance in front of worldCamera, filling its
// view; without a camera it behaves as an overlay.
// A press that starts on an interactable button of a live canvas is taken by the UI and never reaches a
// TapSource; a press and a release inside the button's rectangle is one click. A canvas inside another
// canvas is laid out, drawn and hit-tested as part of the outer one.
class Canvas : public Component, public PointerConsumer {
public:
    RenderMode Mode() const { return renderMode; }
    void SetMode(RenderMode value) { renderMode = value; }
    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera = camera; }
    // World units in front of the camera.
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value) { planeDistance = value; }
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(glm::vec2 value) { referenceResolution = value; }
    // 0 fits the width, 1 the height; clamped to [0, 1].
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = value; }
    // Among canvases of one kind, a higher order draws and takes presses in front; overlays are in front
    // of camera canvases; ties go to the canvas enabled last.
    std::int32_t SortOrder() const { return sortOrder; }
    void SetSortOrder(std::int32_t value) { sortOrder = value; }

    // Screen pixels per canvas unit; 1 when the screen or the reference resolution has no area.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 Size() const;
    // The canvas's own rectangle (added when its object has none).
    UiRect& Rectangle();
    bool IsRootCanvas() const;
    bool UsesCamera() const;

    // Puts a root canvas on its plane: over the screen, or planeDistance in front of its camera.
    void Place();
    // Places the canvas and brings every rectangle under it up to date.
    void LayOut();
    // Places the canvas, and lays it out when a layout input changed since the last layout: the screen
    // size, the scale, a rectangle's anchors, pivot or size, or the hierarchy. Runs after every frame's
    // updates.
    void LayOutIfChanged();
    // The world point on the canvas plane under a screen point.
    glm::vec3 ScreenToCanvasPoint(glm::vec2 screen) const;
    // The frontmost enabled, interactable button on an active object of this canvas whose rectangle holds
    // the screen point, or nullptr, by the current layout. Only this canvas; other canvases in front are
    // not considered.
    Button* ButtonAt(glm::vec2 screen);
    // Whether a button is on node or anywhere below it, active or not; node is in this canvas's tree.
    bool HoldsButtons(const Transform& node);
    // Makes room for the hit test to know its tree with up to `moreObjects` more objects in it than it has
    // now: whoever builds objects under the canvas in play (a user interface's panels, made on first use)
    // tells it how many when its content loads, so that the first hit test after allocates nothing.
    void ReserveForObjects(std::size_t moreObjects);

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

    bool OnPointerDown(const Finger& finger) override;
    void OnPointerUp(const Finger& finger) override;

private:
    struct Press {
        int pointer;
        Ref<Button> button;
    };

    // What the rectangles' layout depends on beyond the rectangles themselves.
    struct LayoutInputs {
        glm::vec2 screen{-1.0f};
        float scale = 0.0f;
        std::uint64_t structure = 0;
        std::uint64_t rectangles = 0;
        bool operator==(const LayoutInputs&) const = default;
    };

    // What a camera canvas's pose depends on: it is worked out again only when one of them changed.
    struct PlaceInputs {
        ObjectId camera;
        std::uint64_t cameraPose = 0;
        std::uint64_t ownPose = 0;
        glm::vec2 screen{-1.0f};
        glm::vec2 size{0.0f};
        float planeDistance = 0.0f;
        float fieldOfView = 0.0f;
        float orthographicSize = 0.0f;
        bool orthographic = false;
        bool operator==(const PlaceInputs&) const = default;
    };

    // The scale as last worked out and what it was worked out from: two logarithms and a power a frame
    // are more than the rest of a still canvas's frame.
    struct ScaleInputs {
        glm::ivec2 screen{-1};
        glm::vec2 reference{0.0f};
        float match = 0.0f;
        bool operator==(const ScaleInputs&) const = default;
    };

    // The camera a screen-space-camera canvas is drawn by; none for an overlay or a canvas without one.
    const Camera* SeeingCamera() const;
    void SetPose(const glm::vec3& position, const glm::quat& rotation, float scale);
    void CancelPresses();
    LayoutInputs CurrentInputs(glm::ivec2 screen) const;
    float ScaleFor(glm::ivec2 screenSize) const;
    // Place() for a screen size and the scale that goes with it.
    void PlaceOn(glm::ivec2 screenSize, float scale);
    // The nodes of this canvas whose subtree holds a button, sorted by address, so that a hit test passes
    // over the rest.
    const std::vector<const Transform*>& ButtonHolders();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;                    // world units; camera canvases only
    glm::vec2 referenceResolution{720.0f, 1280.0f};  // pixels
    float matchWidthOrHeight = 0.0f;                 // 0 width .. 1 height
    std::int32_t sortOrder = 0;
    std::vector<Press> presses;  // buttons held down by pointers whose press this canvas took
    bool listening = false;      // registered for presses (root canvases only)
    LayoutInputs laidOut;        // as at the last layout; never matches before the first
    PlaceInputs placed;          // as at the last placement in front of a camera
    mutable ScaleInputs scaledFrom;
    mutable float scale = 1.0f;
    // Whether a canvas holds this one, as of the hierarchy's structure version rootCheckedAt (0: never;
    // a live object has made it at least 1).
    mutable std::uint64_t rootCheckedAt = 0;
    mutable bool root = true;
    std::vector<const Transform*> buttonHolders;
    std::uint64_t holdersFoundAt = 0;  // structure version of buttonHolders; 0: never found
};

}  // namespace Engine
