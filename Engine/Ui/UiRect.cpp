/*
 * Turns anchors, pivot and size into a local position and keeps it in step with the parent. LayOut
 * picks the route: a driven rectangle hands over to its canvas, one without a parent rectangle
 * stays put, and the others go through LayOutIn. Once placed is set, the transform holds the true
 * position and layout only shifts it by the change of the reference point. LayOut refreshes a
 * single level, so the world-space getters run LayOutWithParents first.
 */
#include "Engine/Ui/UiRect.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasRegistry.h"

namespace Engine {

template <class F>
void UiRect::Change(F&& change) {
    // Record where the anchors are now, so that the element keeps its anchored position across the change.
    LayOut();
    change();
    Runtime::Current().Service<CanvasRegistry>().LayoutChanged();
    LayOut();
}

void UiRect::SetAnchorMin(glm::vec2 value) {
    Change([&] { anchorMin = value; });
}

void UiRect::SetAnchorMax(glm::vec2 value) {
    Change([&] { anchorMax = value; });
}

glm::vec2 UiRect::Pivot() const {
    return drivenBy ? glm::vec2(0.5f) : pivot;
}

void UiRect::SetPivot(glm::vec2 value) {
    Change([&] { pivot = value; });
}

void UiRect::SetSizeDelta(glm::vec2 value) {
    Change([&] { sizeDelta = value; });
}

glm::vec2 UiRect::AnchoredPosition() {
    LayOut();
    return glm::vec2(transform().LocalPosition()) - appliedReference;
}

void UiRect::SetAnchoredPosition(glm::vec2 value) {
    // Laying out first makes appliedReference current. It also uses up the first layout of an
    // undriven rectangle, which would otherwise overwrite this position with the authored one
    // later.
    LayOut();
    const glm::vec3 local = transform().LocalPosition();
    transform().SetLocalPosition({appliedReference + value, local.z});
}

UiRect* UiRect::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->GetComponent<UiRect>() : nullptr;
}

glm::vec2 UiRect::SizeIn(glm::vec2 parentSize) const {
    if (const Canvas* canvas = drivenBy.Get())
        return canvas->Size();
    // A parent 200 wide with anchors 0 to 1 and a sizeDelta of -20 gives 180; with equal anchors
    // the size is just sizeDelta.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec2 UiRect::Size() const {
    // SizeIn ignores its argument for a driven rectangle, so the empty size has no effect.
    if (drivenBy)
        return SizeIn({});
    const UiRect* parent = ParentRect();
    // Climbs until a driven rectangle, or one without a parent rectangle, supplies a size of its
    // own.
    return parent ? SizeIn(parent->Size()) : sizeDelta;
}

Rect UiRect::LocalRectIn(glm::vec2 parentSize) const {
    const glm::vec2 size = SizeIn(parentSize);
    const glm::vec2 min = -Pivot() * size;
    return Rect{min.x, min.y, size.x, size.y};
}

Rect UiRect::LocalRect() const {
    const UiRect* parent = drivenBy ? nullptr : ParentRect();
    return LocalRectIn(parent ? parent->Size() : glm::vec2(0.0f));
}

void UiRect::LayOut() {
    if (Canvas* canvas = drivenBy.Get()) {
        canvas->Place();
        return;
    }
    // Outside any rectangle (a label in the 3D scene) the transform alone places it.
    if (const UiRect* parent = ParentRect()) {
        LayOutIn(parent->LocalRect());
    } else {
        // With a zero reference the anchored position equals the local x and y. Since placed is
        // set, the authored position is no longer applied if a parent rectangle appears later.
        placed = true;
        appliedReference = glm::vec2(0.0f);
    }
}

void UiRect::LayOutIn(const Rect& parentRect) {
    if (Canvas* canvas = drivenBy.Get()) {
        canvas->Place();
        return;
    }
    // For a parent 200 wide with its pivot in the middle, anchors 0.5 to 1 and pivot 0.5 give -100
    // + 200 * 0.75 = 50.
    const glm::vec2 reference =
        parentRect.Min() + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    if (!placed) {
        const float z = transform().LocalPosition().z;
        transform().SetLocalPosition({reference + anchoredPosition, z});
        placed = true;
    } else if (reference != appliedReference) {
        const glm::vec3 local = transform().LocalPosition();
        // Adding only the shift keeps any offset that other code wrote to the transform.
        transform().SetLocalPosition({glm::vec2(local) + reference - appliedReference, local.z});
    }
    appliedReference = reference;
}

void UiRect::LayOutWithParents() {
    // Layout writes local coordinates, so one stale ancestor would still put the world position
    // off.
    if (UiRect* parent = ParentRect())
        parent->LayOutWithParents();
    LayOut();
}

std::array<glm::vec3, 4> UiRect::WorldCorners() {
    LayOutWithParents();
    const Rect rect = LocalRect();
    const Transform& pose = transform();
    return {pose.TransformPoint({rect.x, rect.y, 0.0f}),
            pose.TransformPoint({rect.x, rect.y + rect.height, 0.0f}),
            pose.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0.0f}),
            pose.TransformPoint({rect.x + rect.width, rect.y, 0.0f})};
}

glm::vec3 UiRect::Position() {
    LayOutWithParents();
    return transform().Position();
}

glm::vec3 UiRect::Forward() {
    LayOutWithParents();
    return transform().Forward();
}

bool UiRect::Contains(const glm::vec3& worldPoint) const {
    // No layout runs here, so the caller needs the transforms up to date already.
    return LocalRect().Contains(glm::vec2(transform().InverseTransformPoint(worldPoint)));
}

void UiRect::OnCreate() {
    LayOut();
}

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Name("Engine::UiRect")
        .Field<&UiRect::anchorMin>("anchorMin")
        .Field<&UiRect::anchorMax>("anchorMax")
        .Field<&UiRect::pivot>("pivot")
        .Field<&UiRect::sizeDelta>("sizeDelta")
        .Field<&UiRect::anchoredPosition>("anchoredPosition");
}

}  // namespace Engine
