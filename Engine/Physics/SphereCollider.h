#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// A sphere around Center(); its radius grows with the largest axis of the object's world scale.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

    ColliderShape Shape() const override;

    // Room in the physics world for `count` more copies; a template that holds them calls it as it loads.
    static void ReserveCopies(std::size_t count);
    static void Describe(TypeBuilder<SphereCollider>& type);

private:
    float radius = 0.5f;
};

}  // namespace Engine
