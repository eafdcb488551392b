#pragma once
#include <glm/vec3.hpp>

#include "Engine/Physics/Collider.h"

namespace Engine {

// A box around Center(), Size() long along the object's local axes, scaled by the object's world scale.
class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value);

    ColliderShape Shape() const override;

    // Room in the physics world for `count` more copies; a template that holds them calls it as it loads.
    static void ReserveCopies(std::size_t count);
    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    glm::vec3 size{1.0f};
};

}  // namespace Engine
