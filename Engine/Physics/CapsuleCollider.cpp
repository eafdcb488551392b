/*
 * Holds a capsule's radius, height and direction and describes them to the physics world as a
 * ColliderShape. Each setter stores its value and then calls ShapeChanged, so a collider in the
 * world is updated once per call, even when the value is the same.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    direction = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Capsule;
    shape.center = Center();
    shape.radius = radius;
    shape.height = height;
    // CapsuleDirection's values 0 to 2 are the axis indices ColliderShape expects, so the two must
    // stay in step.
    shape.axis = static_cast<int>(direction);
    return shape;
}

void CapsuleCollider::ReserveCopies(std::size_t count) {
    PhysicsWorld::ReserveColliders(ColliderKind::Capsule, count);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Name("Engine::CapsuleCollider")
        .Base<Collider>()
        .Field<&CapsuleCollider::radius>("radius")
        .Field<&CapsuleCollider::height>("height")
        .Field<&CapsuleCollider::direction>("direction");
}

}  // namespace Engine
