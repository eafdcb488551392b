/*
 * Holds a box's size, hands it to the physics world as a ColliderShape, and reports each change
 * through ShapeChanged.
 */
#include "Engine/Physics/BoxCollider.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& value) {
    // Stored first, so that Shape() already returns the new size if the world reads it during
    // ShapeChanged.
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Box;
    shape.center = Center();
    shape.size = size;
    return shape;
}

void BoxCollider::ReserveCopies(std::size_t count) {
    PhysicsWorld::ReserveColliders(ColliderKind::Box, count);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Name("Engine::BoxCollider").Base<Collider>().Field<&BoxCollider::size>("size");
}

}  // namespace Engine
