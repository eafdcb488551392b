/*
 * Connects a collider component to the physics world: enabling adds it, disabling removes it, and
 * changes to its settings are reported while it has a state. Without a state, setters only store
 * the value.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Physics/BodyState.h"
#include "Engine/Physics/ColliderState.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

void Collider::SetIsTrigger(bool value) {
    // An unchanged flag returns early, sparing the world a needless update.
    if (isTrigger == value)
        return;
    isTrigger = value;
    if (state)
        PhysicsWorld::Current().Changed(*this);
}

void Collider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
    // A static collider has a state but no body, so both pointers are checked.
    return state && state->body ? state->body->body : nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    if (state)
        PhysicsWorld::Current().Remove(*this);
}

void Collider::ShapeChanged() {
    if (state)
        PhysicsWorld::Current().Changed(*this);
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Name("Engine::Collider").Field<&Collider::isTrigger>("isTrigger").Field<&Collider::center>("center");
}

}  // namespace Engine
