/*
 * Offers every box query in two forms, one for a Box the caller already has and one that takes the
 * box from a collider. The BoxCast group sweeps the box along a direction, while CheckBox and the
 * OverlapBox group test it where it stands. Results come back as a plain yes or no, as a new
 * vector, or in an array the caller supplies. All members are static and no state is kept between
 * calls, so they can be made in any order. The default masks differ: sweeps and CheckBox use
 * CastLayers, the overlap queries AllLayers.
 */
#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Velnor/Base/Math/Box.h"

namespace Velnor::Base {

// The physics system's box queries on a Box, or on a box collider's world box (a new Box per call). The
// box's centre, half extents and rotation and the other arguments go to Engine::Physics unchanged, and
// its result comes back unchanged. A missing box or collider throws Engine::MissingReference.
class PhysicsHelper {
public:
    using Box = Runtime::Math::Box;

    // The default reach of the sweeps: a call that gives no distance is not limited in length.
    static constexpr float Infinity = Engine::Physics::Infinity;
    // Every layer but layer 2.
    static constexpr Engine::LayerMask CastLayers{0xFFFFFFFBu};
    // Bit n stands for layer n. Clearing bit 2, worth 4, turns 0xFFFFFFFF into the 0xFFFFFFFB of
    // CastLayers, so a collider on layer 2 passes this mask but not that one.
    static constexpr Engine::LayerMask AllLayers{0xFFFFFFFFu};

    // To choose a mask the caller must also give the distance before it; passing Infinity keeps
    // the sweep unlimited.
    static bool BoxCast(
        const std::shared_ptr<Box>& box, const glm::vec3& direction, Engine::RaycastHit& hitInfo,
        float maxDistance = Infinity, Engine::LayerMask layerMask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
    // The collider itself is not taken out of the result here; a caller that must not meet it has
    // to choose the mask accordingly.
    static bool BoxCast(
        const Engine::Ref<Engine::BoxCollider>& collider, const glm::vec3& direction,
        Engine::RaycastHit& hitInfo, float maxDistance = Infinity, Engine::LayerMask layerMask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // The hits keep the order the physics system gives them; a caller that needs the nearest first
    // has to sort them.
    static std::vector<Engine::RaycastHit> BoxCastAll(
        const std::shared_ptr<Box>& box, const glm::vec3& direction, float maxDistance = Infinity,
        Engine::LayerMask layerMask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
    static std::vector<Engine::RaycastHit> BoxCastAll(
        const Engine::Ref<Engine::BoxCollider>& collider, const glm::vec3& direction,
        float maxDistance = Infinity, Engine::LayerMask layerMask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // The caller's array is a span, so it cannot be missing; an empty one receives nothing.
    static int BoxCastNonAlloc(
        const std::shared_ptr<Box>& box, const glm::vec3& direction, std::span<Engine::RaycastHit> results,
        float maxDistance = Infinity, Engine::LayerMask layerMask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
    static int BoxCastNonAlloc(
        const Engine::Ref<Engine::BoxCollider>& collider, const glm::vec3& direction,
        std::span<Engine::RaycastHit> results, float maxDistance = Infinity,
        Engine::LayerMask layerMask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // With the default masks this can return false where OverlapBox returns a collider, namely
    // when the only one touched is on layer 2.
    static bool CheckBox(
        const std::shared_ptr<Box>& box, Engine::LayerMask layermask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(
        const Engine::Ref<Engine::BoxCollider>& collider, Engine::LayerMask layermask = CastLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // The vector holds plain pointers and owns no collider. Keep a Ref instead when a collider is
    // needed later, since a plain pointer does not show that its object was destroyed.
    static std::vector<Engine::Collider*> OverlapBox(
        const std::shared_ptr<Box>& box, Engine::LayerMask layerMask = AllLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
    static std::vector<Engine::Collider*> OverlapBox(
        const Engine::Ref<Engine::BoxCollider>& collider, Engine::LayerMask layerMask = AllLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // The array belongs to the caller and can be used again from call to call, which spares the
    // new vector of OverlapBox.
    static int OverlapBoxNonAlloc(
        const std::shared_ptr<Box>& box, std::span<Engine::Collider*> results,
        Engine::LayerMask layerMask = AllLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(
        const Engine::Ref<Engine::BoxCollider>& collider, std::span<Engine::Collider*> results,
        Engine::LayerMask layerMask = AllLayers,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);
};

}  // namespace Velnor::Base
