#pragma once
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Canvas;

// The rectangle of a UI element, laid out in its parent's rectangle. Anchors are fractions of the parent
// rectangle; the element's size is the anchors' span of the parent plus sizeDelta, and its pivot (a fraction
// of its own rectangle) sits at anchoredPosition from the anchors' reference point. The transform carries
// the result: layout writes the local x and y, and a transform moved by code keeps its place; when the
// parent rectangle changes (another screen size) the element moves with its anchors. The rectangle lies in
// the transform's local XY plane, in canvas units.
// The rectangle on a root canvas's own object is driven by the canvas: it covers the screen, pivot in the
// middle. One whose parent has no rectangle (a label in the 3D scene) is sizeDelta big and stays where its
// transform is.
class UiRect : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    glm::vec2 Pivot() const;
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // The pivot's offset from the anchors' reference point, in the parent's units.
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 value);

    // The laid-out size in canvas units.
    glm::vec2 Size() const;
    // The rectangle in the element's own local space: its pivot is at the origin.
    Rect LocalRect() const;
    // Bottom left, top left, top right, bottom right, in world space.
    std::array<glm::vec3, 4> WorldCorners();
    // World position of the pivot, and the direction the rectangle faces (its transform's forward).
    glm::vec3 Position();
    glm::vec3 Forward();
    // Whether a world point, seen along the rectangle's normal, falls inside it (edges included).
    bool Contains(const glm::vec3& worldPoint) const;

    // Brings this rectangle's place up to date with its parent; the parents' places are not refreshed.
    void LayOut();
    // The same for this rectangle and every rectangle above it, from the top down.
    void LayOutWithParents();
    // Size, local rectangle and layout for a walk down a canvas that knows the parent's rectangle.
    glm::vec2 SizeIn(glm::vec2 parentSize) const;
    Rect LocalRectIn(glm::vec2 parentSize) const;
    void LayOutIn(const Rect& parentRect);

    static void Describe(TypeBuilder<UiRect>& type);

protected:
    void OnCreate() override;

private:
    friend class Canvas;

    UiRect* ParentRect() const;
    template <class F>
    void Change(F&& change);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};  // authored; applied at the first layout, then read from the transform
    glm::vec2 appliedReference{0.0f};  // the anchor reference point the transform's x and y are relative to
    bool placed = false;
    Ref<Canvas> drivenBy;  // the canvas on this object, when it is a root canvas
};

}  // namespace Engine
