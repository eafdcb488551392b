#pragma once
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Velnor/Base/Math/Box.h"

namespace Velnor::Base::Runtime::Debug {

// Wire frames of oriented boxes and box casts, drawn with the engine's debug lines.
class DebugHelper {
public:
    // A box as its centre and four front corners (offsets from the centre, already rotated); each back
    // corner is the negation of the diagonally opposite front corner. Front is -z, top +y, left -x.
    struct DebugBox {
        DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents);
        DebugBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation);

        // Turns the stored corners about the centre; successive calls accumulate.
        void Rotate(const glm::quat& orientation);

        glm::vec3 localBackTopLeft() const { return -localFrontBottomRight; }
        glm::vec3 localBackTopRight() const { return -localFrontBottomLeft; }
        glm::vec3 localBackBottomLeft() const { return -localFrontTopRight; }
        glm::vec3 localBackBottomRight() const { return -localFrontTopLeft; }

        glm::vec3 frontTopLeft() const { return origin + localFrontTopLeft; }
        glm::vec3 frontTopRight() const { return origin + localFrontTopRight; }
        glm::vec3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
        glm::vec3 frontBottomRight() const { return origin + localFrontBottomRight; }
        glm::vec3 backTopLeft() const { return origin - localFrontBottomRight; }
        glm::vec3 backTopRight() const { return origin - localFrontBottomLeft; }
        glm::vec3 backBottomLeft() const { return origin - localFrontTopRight; }
        glm::vec3 backBottomRight() const { return origin - localFrontTopLeft; }

        glm::vec3 localFrontTopLeft;
        glm::vec3 localFrontTopRight;
        glm::vec3 localFrontBottomLeft;
        glm::vec3 localFrontBottomRight;
        glm::vec3 origin;
    };

    // The 12 edges: front face, back face, then the four front-to-back edges.
    static void DrawBox(const DebugBox& box, const glm::vec4& color, float duration, bool depthTest);
    // Throws Engine::MissingReference when the box is missing.
    static void DrawBox(const std::shared_ptr<Math::Box>& box, const glm::vec4& color, float duration = 0.0f,
                        bool depthTest = false);
    static void DrawBox(const glm::vec3& origin, const glm::vec3& halfExtents, const glm::quat& orientation,
                        const glm::vec4& color, float duration = 0.0f, bool depthTest = false);
    // The volume a box cast sweeps: the start and end boxes and the eight lines joining their corners.
    static void DrawBoxCastBox(const glm::vec3& origin, const glm::vec3& halfExtents,
                               const glm::quat& orientation, const glm::vec3& direction, float distance,
                               const glm::vec4& color);
    // Where a cast box's centre stops for a hit at that distance; a direction of length 0.00001 or less
    // gives the origin.
    static glm::vec3 CastCenterOnCollision(const glm::vec3& origin, const glm::vec3& direction,
                                           float hitInfoDistance);
    static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                            const glm::quat& rotation);
};

}  // namespace Velnor::Base::Runtime::Debug
