#pragma once
#include <limits>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/LayerMask.h"
#include "Engine/Physics/Ray.h"
#include "Engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;

// Queries against the current Runtime's physics world. Colliders are seen where their transforms are at
// the moment of the query. A collider counts when its object's layer is in the mask; trigger colliders
// count as the trigger option says (UseGlobal: QueriesHitTriggers()). Results are raw pointers, valid
// until a collider is destroyed or disabled; hold a Ref for longer. Box casts and overlaps meet every
// collider as its exact shape; rays see a box collider's edges and corners rounded by Bullet's collision
// margin (4 cm, or a quarter of its smallest half extent when that is less).
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Nearest hit along the ray within maxDistance (the ray's direction need not be normalised). A ray that
    // starts inside a collider does not report that collider.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider hit along the ray (its nearest point), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps an oriented box (centre, half extents, orientation) along direction. A collider that
    // already overlaps the box at the start is not reported. Box queries use the half extents' magnitudes.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                        RaycastHit& hit, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                        float maxDistance = Infinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider hit by the sweep, nearest first.
    static std::vector<RaycastHit> BoxCastAll(
        const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
        const glm::quat& orientation = glm::quat(1, 0, 0, 0), float maxDistance = Infinity,
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Stores the nearest results.size() hits, nearest first; returns how many were stored.
    static int BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                               const glm::vec3& direction, std::span<RaycastHit> results,
                               const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                               float maxDistance = Infinity, LayerMask mask = LayerMask::Everything(),
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether any collider overlaps the oriented box.
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                         LayerMask mask = LayerMask::Everything(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider overlapping the oriented box, in no particular order.
    static std::vector<Collider*> OverlapBox(
        const glm::vec3& center, const glm::vec3& halfExtents,
        const glm::quat& orientation = glm::quat(1, 0, 0, 0), LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Stores up to results.size() overlapping colliders; returns how many were stored.
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                  std::span<Collider*> results,
                                  const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                  LayerMask mask = LayerMask::Everything(),
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether UseGlobal queries report trigger colliders; true when a Runtime starts.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Metres per second squared; (0, -9.81, 0) when a Runtime starts.
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& value);
};

}  // namespace Engine
