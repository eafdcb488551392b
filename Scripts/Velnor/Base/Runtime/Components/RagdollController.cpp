/*
 * Collects pairs of body and collider once, then switches or pushes them all by walking that list.
 * Both switches write isRagdoll last, so the flag changes only after every body has been switched.
 */
#include "Velnor/Base/Components/RagdollController.h"

#include "Engine/Content/TypeBuilder.h"

RagdollController::RagdollPart::RagdollPart(Engine::Ref<Engine::RigidBody> body,
                                            Engine::Ref<Engine::Collider> collider)
    : body(body), collider(collider) {}

void RagdollController::OnCreate() {
    parts.clear();
    sceneObject().ForEachComponentInChildren<Engine::Collider>([this](Engine::Collider& collider) {
        // Colliders with no body on their own object are skipped.
        if (Engine::RigidBody* body = collider.GetComponent<Engine::RigidBody>())
            parts.emplace_back(body, &collider);
    });
}

void RagdollController::SetAsAnimated() {
    for (const RagdollPart& part : parts) {
        part.body->SetIsKinematic(true);
        part.body->SetDetectCollisions(false);
    }
    isRagdoll = false;
}

void RagdollController::SetAsRagdoll() {
    for (const RagdollPart& part : parts) {
        part.body->SetIsKinematic(false);
        part.body->SetDetectCollisions(true);
    }
    isRagdoll = true;
}

void RagdollController::AddForce(const glm::vec3& force, Engine::ForceMode forceMode) {
    // Each part receives the full force, not a share of it: with 10 parts, a force of 5 is applied
    // 10 times, 50 in total.
    for (const RagdollPart& part : parts)
        part.body->AddForce(force, forceMode);
}

void RagdollController::Describe(Engine::TypeBuilder<RagdollController>& type) {
    type.Name("RagdollController")
        .Method<&RagdollController::SetAsAnimated>("SetAsAnimated")
        .Method<&RagdollController::SetAsRagdoll>("SetAsRagdoll");
}
