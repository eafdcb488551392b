/*
 * Runs box-shaped physics queries from a single box object instead of separate centre, half
 * extents and rotation. Each query comes as a pair: the collider overload obtains a box from
 * BoxColliderExtensions::GetWorldBox and forwards to the box overload, which checks the pointer
 * through Required, unpacks the fields and calls the Engine::Physics function of the same name.
 * Filters, distances and results pass through unchanged, and no state is kept between calls.
 */
#include "Velnor/Base/PhysicsHelper.h"

#include "Engine/Core/MissingReference.h"
#include "Velnor/Base/Extensions/BoxColliderExtensions.h"

namespace Velnor::Base {
namespace {

using Runtime::Extensions::BoxColliderExtensions;

// The shared null check of the box overloads, so that a missing box ends in a MissingReference
// exception rather than a null dereference. The returned reference does not own the box: the
// caller's shared_ptr has to keep it alive while the reference is in use.
const PhysicsHelper::Box& Required(const std::shared_ptr<PhysicsHelper::Box>& box) {
    if (!box)
        throw Engine::MissingReference("PhysicsHelper: the box is missing");
    return *box;
}

}  // namespace

bool PhysicsHelper::BoxCast(const std::shared_ptr<Box>& box, const glm::vec3& direction,
                            Engine::RaycastHit& hitInfo, float maxDistance, Engine::LayerMask layerMask,
                            Engine::QueryTriggerInteraction queryTriggerInteraction) {
    const Box& b = Required(box);
    // Centre, half extents and direction are all glm::vec3, so swapping them would still compile.
    // The engine takes the centre first, although Box declares halfExtents first, and expects the
    // rotation after hitInfo.
    return Engine::Physics::BoxCast(b.center, b.halfExtents, direction, hitInfo, b.rotation, maxDistance,
                                    layerMask, queryTriggerInteraction);
}

bool PhysicsHelper::BoxCast(const Engine::Ref<Engine::BoxCollider>& collider, const glm::vec3& direction,
                            Engine::RaycastHit& hitInfo, float maxDistance, Engine::LayerMask layerMask,
                            Engine::QueryTriggerInteraction queryTriggerInteraction) {
    // The box returned here is held by a temporary that lives until the end of this full
    // expression, so it outlasts the whole nested query.
    return BoxCast(BoxColliderExtensions::GetWorldBox(collider), direction, hitInfo, maxDistance, layerMask,
                   queryTriggerInteraction);
}

std::vector<Engine::RaycastHit> PhysicsHelper::BoxCastAll(
    const std::shared_ptr<Box>& box, const glm::vec3& direction, float maxDistance,
    Engine::LayerMask layerMask, Engine::QueryTriggerInteraction queryTriggerInteraction) {
    const Box& b = Required(box);
    // There is no hit argument in this form, so the rotation directly follows the direction; the
    // hits come back in a vector the caller owns.
    return Engine::Physics::BoxCastAll(b.center, b.halfExtents, direction, b.rotation, maxDistance, layerMask,
                                       queryTriggerInteraction);
}

std::vector<Engine::RaycastHit> PhysicsHelper::BoxCastAll(
    const Engine::Ref<Engine::BoxCollider>& collider, const glm::vec3& direction, float maxDistance,
    Engine::LayerMask layerMask, Engine::QueryTriggerInteraction queryTriggerInteraction) {
    // A null box from GetWorldBox would be caught by Required in the overload called here, so this
    // one needs no check of its own.
    return BoxCastAll(BoxColliderExtensions::GetWorldBox(collider), direction, maxDistance, layerMask,
                      queryTriggerInteraction);
}

int PhysicsHelper::BoxCastNonAlloc(const std::shared_ptr<Box>& box, const glm::vec3& direction,
                                   std::span<Engine::RaycastHit> results, float maxDistance,
                                   Engine::LayerMask layerMask,
                                   Engine::QueryTriggerInteraction queryTriggerInteraction) {
    const Box& b = Required(box);
    // The span is a view of the caller's storage, passed on without copying its elements, so that
    // storage must stay valid for the whole call. The engine's int result is returned untouched.
    return Engine::Physics::BoxCastNonAlloc(b.center, b.halfExtents, direction, results, b.rotation,
                                            maxDistance, layerMask, queryTriggerInteraction);
}

int PhysicsHelper::BoxCastNonAlloc(const Engine::Ref<Engine::BoxCollider>& collider,
                                   const glm::vec3& direction, std::span<Engine::RaycastHit> results,
                                   float maxDistance, Engine::LayerMask layerMask,
                                   Engine::QueryTriggerInteraction queryTriggerInteraction) {
    return BoxCastNonAlloc(BoxColliderExtensions::GetWorldBox(collider), direction, results, maxDistance,
                           layerMask, queryTriggerInteraction);
}

bool PhysicsHelper::CheckBox(const std::shared_ptr<Box>& box, Engine::LayerMask layermask,
                             Engine::QueryTriggerInteraction queryTriggerInteraction) {
    const Box& b = Required(box);
    // A test in place: with no direction or distance to pass, the rotation comes straight after
    // the half extents.
    return Engine::Physics::CheckBox(b.center, b.halfExtents, b.rotation, layermask, queryTriggerInteraction);
}

bool PhysicsHelper::CheckBox(const Engine::Ref<Engine::BoxCollider>& collider, Engine::LayerMask layermask,
                             Engine::QueryTriggerInteraction queryTriggerInteraction) {
    return CheckBox(BoxColliderExtensions::GetWorldBox(collider), layermask, queryTriggerInteraction);
}

std::vector<Engine::Collider*> PhysicsHelper::OverlapBox(
    const std::shared_ptr<Box>& box, Engine::LayerMask layerMask,
    Engine::QueryTriggerInteraction queryTriggerInteraction) {
    const Box& b = Required(box);
    // The vector holds plain Collider pointers, so keeping it does not keep the colliders alive.
    return Engine::Physics::OverlapBox(b.center, b.halfExtents, b.rotation, layerMask,
                                       queryTriggerInteraction);
}

std::vector<Engine::Collider*> PhysicsHelper::OverlapBox(
    const Engine::Ref<Engine::BoxCollider>& collider, Engine::LayerMask layerMask,
    Engine::QueryTriggerInteraction queryTriggerInteraction) {
    return OverlapBox(BoxColliderExtensions::GetWorldBox(collider), layerMask, queryTriggerInteraction);
}

int PhysicsHelper::OverlapBoxNonAlloc(const std::shared_ptr<Box>& box, std::span<Engine::Collider*> results,
                                      Engine::LayerMask layerMask,
                                      Engine::QueryTriggerInteraction queryTriggerInteraction) {
    const Box& b = Required(box);
    // Here results precedes the rotation, unlike in OverlapBox, where the rotation follows the
    // half extents directly.
    return Engine::Physics::OverlapBoxNonAlloc(b.center, b.halfExtents, results, b.rotation, layerMask,
                                               queryTriggerInteraction);
}

int PhysicsHelper::OverlapBoxNonAlloc(const Engine::Ref<Engine::BoxCollider>& collider,
                                      std::span<Engine::Collider*> results, Engine::LayerMask layerMask,
                                      Engine::QueryTriggerInteraction queryTriggerInteraction) {
    // The box is computed anew on each call and not cached, so repeated queries on one collider
    // each pay for GetWorldBox; a caller with several queries for the same pose can fetch the box
    // once and use the box overloads.
    return OverlapBoxNonAlloc(BoxColliderExtensions::GetWorldBox(collider), results, layerMask,
                              queryTriggerInteraction);
}

}  // namespace Velnor::Base
