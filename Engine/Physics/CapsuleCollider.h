#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// The local axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule around Center() along a local axis: Height() from end to end, caps included (a height below
// twice the radius gives a sphere). The axis's world scale stretches the height, the larger of the other
// two the radius.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleDirection Direction() const { return direction; }
    void SetDirection(CapsuleDirection value);

    ColliderShape Shape() const override;

    // Room in the physics world for `count` more copies; a template that holds them calls it as it loads.
    static void ReserveCopies(std::size_t count);
    static void Describe(TypeBuilder<CapsuleCollider>& type);

private:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
};

}  // namespace Engine
