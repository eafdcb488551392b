#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/ForceMode.h"

namespace Engine {

template <class T>
class TypeBuilder;
struct BodyState;

// Puts its object under the physics world's control while enabled on an active object: simulated bodies
// move by gravity, forces and contacts and their transforms are written after every physics step; a
// kinematic body follows its transform and pushes simulated bodies without being pushed. The colliders on
// its object and on descendants without a nearer body give it its shape; its centre of mass is its
// object's origin.
class RigidBody : public Component {
public:
    // Kilograms; values below 1e-7 are used as 1e-7.
    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    // False: the body's colliders take part in no contact at all (queries still see them).
    bool DetectCollisions() const { return detectCollisions; }
    void SetDetectCollisions(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Per second: each physics step scales the velocity by 1 / (1 + drag × step).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    // Metres per second. Setting the velocity of a kinematic body has no effect on its motion.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    // Radians per second, about world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);

    // Does nothing on a kinematic body or one outside the physics world (disabled, inactive object).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // Bodies at rest fall asleep and cost nothing until something touches, pushes or moves them.
    bool IsSleeping() const;
    void WakeUp();

    // Room in the physics world for `count` more copies; a template that holds them calls it as it loads.
    static void ReserveCopies(std::size_t count);
    static void Describe(TypeBuilder<RigidBody>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    glm::vec3 velocity{0.0f};         // kept while outside the world
    glm::vec3 angularVelocity{0.0f};  // likewise
    BodyState* state = nullptr;       // set while in the physics world
};

}  // namespace Engine
