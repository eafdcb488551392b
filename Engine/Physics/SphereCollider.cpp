/*
 * Gives a collider its sphere: Shape() packs the centre and radius into a ColliderShape, and
 * SetRadius() calls ShapeChanged() after storing the value.
 */
#include "Engine/Physics/SphereCollider.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Sphere;
    shape.center = Center();
    // The radius goes in as set; no world scale is applied here.
    shape.radius = radius;
    return shape;
}

void SphereCollider::ReserveCopies(std::size_t count) {
    PhysicsWorld::ReserveColliders(ColliderKind::Sphere, count);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Name("Engine::SphereCollider").Base<Collider>().Field<&SphereCollider::radius>("radius");
}

}  // namespace Engine
