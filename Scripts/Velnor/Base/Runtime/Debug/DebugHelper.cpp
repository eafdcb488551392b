/*
 * Draws wireframe boxes, and the path of a box cast, as debug lines. A DebugBox keeps its corners
 * relative to its origin, and the other DrawBox overloads build one and hand it to the overload
 * that emits the lines. The cast helpers normalise their direction first, so distances are in
 * world units whatever the length of the vector passed in.
 */
#include "Velnor/Base/Debug/DebugHelper.h"

#include "Engine/Core/MissingReference.h"
#include "Engine/Debug/DebugDraw.h"

namespace Velnor::Base::Runtime::Debug {
namespace {

// Directions of length 0.00001 or less count as no direction at all.
glm::vec3 Normalized(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // The threshold avoids dividing by zero, which would spread NaN into the drawn points. For
    // example, (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    return length > 0.00001f ? direction / length : glm::vec3(0.0f);
}

}  // namespace

// Front is the negative z side. Half extents (1, 2, 3) put the front top left corner at (-1, 2,
// -3), measured from the origin and not in world space.
DebugHelper::DebugBox::DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents)
    : localFrontTopLeft(-halfExtents.x, halfExtents.y, -halfExtents.z),
      localFrontTopRight(halfExtents.x, halfExtents.y, -halfExtents.z),
      localFrontBottomLeft(-halfExtents.x, -halfExtents.y, -halfExtents.z),
      localFrontBottomRight(halfExtents.x, -halfExtents.y, -halfExtents.z),
      origin(origin) {}

DebugHelper::DebugBox::DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents,
                                const glm::quat& orientation)
    : DebugBox(origin, halfExtents) {
    // The delegated constructor has already filled the corners that Rotate reads and overwrites.
    Rotate(orientation);
}

void DebugHelper::DebugBox::Rotate(const glm::quat& orientation) {
    // The corners are offsets from the origin, so a pivot of zero turns the box in place.
    // Rotations accumulate: two turns of 45 degrees about one axis make 90.
    const glm::vec3 pivot(0.0f);
    localFrontTopLeft = RotatePointAroundPivot(localFrontTopLeft, pivot, orientation);
    localFrontTopRight = RotatePointAroundPivot(localFrontTopRight, pivot, orientation);
    localFrontBottomLeft = RotatePointAroundPivot(localFrontBottomLeft, pivot, orientation);
    localFrontBottomRight = RotatePointAroundPivot(localFrontBottomRight, pivot, orientation);
}

void DebugHelper::DrawBox(const DebugBox& box, const glm::vec4& color, float duration, bool depthTest) {
    const auto line = [&](const glm::vec3& from, const glm::vec3& to) {
        Engine::DebugDraw::Line(from, to, color, duration, depthTest);
    };
    // Four edges run round the front face, each starting where the last one ended.
    line(box.frontTopLeft(), box.frontTopRight());
    line(box.frontTopRight(), box.frontBottomRight());
    line(box.frontBottomRight(), box.frontBottomLeft());
    line(box.frontBottomLeft(), box.frontTopLeft());
    // The back face is traced in the same order.
    line(box.backTopLeft(), box.backTopRight());
    line(box.backTopRight(), box.backBottomRight());
    line(box.backBottomRight(), box.backBottomLeft());
    line(box.backBottomLeft(), box.backTopLeft());
    // Four edges from front to back complete the twelve.
    line(box.frontTopLeft(), box.backTopLeft());
    line(box.frontTopRight(), box.backTopRight());
    line(box.frontBottomRight(), box.backBottomRight());
    line(box.frontBottomLeft(), box.backBottomLeft());
}

void DebugHelper::DrawBox(const std::shared_ptr<Math::Box>& box, const glm::vec4& color, float duration,
                          bool depthTest) {
    // Tested first because the next step reads the box's fields.
    if (!box)
        throw Engine::MissingReference("DebugHelper::DrawBox: the box is missing");
    DrawBox(DebugBox(box->center, box->halfExtents, box->rotation), color, duration, depthTest);
}

void DebugHelper::DrawBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation,
                          const glm::vec4& color, float duration, bool depthTest) {
    DrawBox(DebugBox(origin, halfExtents, orientation), color, duration, depthTest);
}

void DebugHelper::DrawBoxCastBox(const glm::vec3& origin, const glm::vec3& halfExtents,
                                 const glm::quat& orientation, const glm::vec3& direction, float distance,
                                 const glm::vec4& color) {
    // Only `distance` sets the travel: direction (0, 0, 2) with distance 5 moves the end box 5
    // units along z, not 10. A direction too short to normalise leaves both boxes in the same
    // place.
    const glm::vec3 unit = Normalized(direction);
    const DebugBox start(origin, halfExtents, orientation);
    const DebugBox end(origin + unit * distance, halfExtents, orientation);
    // Taking a pointer to a corner accessor lets one call read the same corner from both boxes and
    // link the two.
    const auto join = [&](glm::vec3 (DebugBox::*corner)() const) {
        Engine::DebugDraw::Line((start.*corner)(), (end.*corner)(), color, 0.0f, true);
    };
    join(&DebugBox::backBottomLeft);
    join(&DebugBox::backBottomRight);
    join(&DebugBox::backTopLeft);
    join(&DebugBox::backTopRight);
    join(&DebugBox::frontTopLeft);
    join(&DebugBox::frontTopRight);
    join(&DebugBox::frontBottomLeft);
    join(&DebugBox::frontBottomRight);
    // The end boxes are drawn without the depth test, so they show through geometry that can hide
    // the joining lines.
    DrawBox(start, color, 0.0f, false);
    DrawBox(end, color, 0.0f, false);
}

glm::vec3 DebugHelper::CastCenterOnCollision(const glm::vec3& origin, const glm::vec3& direction,
                                             float hitInfoDistance) {
    // Origin (1, 0, 0), direction (0, 0, 4) and hit distance 3 give (1, 0, 3).
    return origin + Normalized(direction) * hitInfoDistance;
}

glm::vec3 DebugHelper::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                              const glm::quat& rotation) {
    // The offset from the pivot is rotated, then added back. Turning (2, 0, 0) by 90 degrees about
    // z around (1, 0, 0) rotates the offset (1, 0, 0) to (0, 1, 0) and gives (1, 1, 0).
    return pivot + rotation * (point - pivot);
}

}  // namespace Velnor::Base::Runtime::Debug
