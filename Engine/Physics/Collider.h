#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/ColliderShape.h"

namespace Engine {

template <class T>
class TypeBuilder;
class RigidBody;
struct ColliderState;

// A shape that takes part in physics while it is enabled on an active object. It moves with the nearest
// RigidBody on its own object or a parent (its attached body); without one it is static and follows its
// transform. A trigger collider is seen by queries (as their trigger option says) but never collides.
// The attached body is looked up when the collider or a body joins the physics world; a collider moved
// under another body by SetParent keeps its body until it is disabled and enabled again.
class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // In the object's local space, before its scale.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value);

    // The body this collider moves with while it is in the physics world; nullptr when static or disabled.
    RigidBody* AttachedRigidBody() const;

    virtual ColliderShape Shape() const = 0;

    static void Describe(TypeBuilder<Collider>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after changing their shape, so the physics world rebuilds it.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    glm::vec3 center{0.0f};
    bool isTrigger = false;
    ColliderState* state = nullptr;  // set while in the physics world
};

}  // namespace Engine
