#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ForceMode.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Switches all the physics bodies of a character's limbs together between animated (kinematic, no
// contacts: they follow the animation) and ragdoll (simulated and colliding), and pushes them all at once.
// The character is expected to carry an animation state machine, which this component never touches.
// The part list is taken once, when the component is created; the bodies must outlive it.
class RagdollController : public Engine::Component {
public:
    struct RagdollPart {
        RagdollPart(Engine::Ref<Engine::RigidBody> body, Engine::Ref<Engine::Collider> collider);

        Engine::Ref<Engine::RigidBody> body;
        Engine::Ref<Engine::Collider> collider;  // the collider the part was found through; recorded only
    };

    bool IsRagdoll() const { return isRagdoll; }
    const Engine::RecycledVector<RagdollPart>& Parts() const { return parts; }

    // Each throws Engine::MissingReference at the first destroyed body, leaving the bodies before it
    // switched and IsRagdoll() unchanged.
    void SetAsAnimated();
    void SetAsRagdoll();
    void AddForce(const glm::vec3& force, Engine::ForceMode forceMode);

    static void Describe(Engine::TypeBuilder<RagdollController>& type);

protected:
    void OnCreate() override;

private:
    bool isRagdoll = false;
    Engine::RecycledVector<RagdollPart> parts;  // recycled storage, as enemies come and go with levels
};
