#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/Components/RagdollController.h"

using Engine::BoxCollider;
using Engine::ForceMode;
using Engine::RigidBody;
using Engine::Runtime;
using Engine::SceneObject;

namespace {

// A character: hips (body, box and sphere), a spine child (body, box) with a hand below it (box only), a
// thigh that is inactive at creation (body, box), and a tail (body, no collider).
struct Character {
    explicit Character(Runtime& runtime) {
        root = &runtime.CreateObject("character", nullptr, false);
        hips = &Limb(runtime, "hips", *root);
        hips->AddComponent<Engine::SphereCollider>();
        spine = &Limb(runtime, "spine", *hips);
        hand = &runtime.CreateObject("hand", &spine->transform());
        hand->AddComponent<BoxCollider>();
        thigh = &Limb(runtime, "thigh", *root);
        thigh->SetActive(false);
        tail = &runtime.CreateObject("tail", &root->transform());
        tail->AddComponent<RigidBody>();
        controller = &root->AddComponent<RagdollController>();
        root->SetActive(true);
    }

    static SceneObject& Limb(Runtime& runtime, const std::string& name, SceneObject& parent) {
        SceneObject& limb = runtime.CreateObject(name, &parent.transform());
        limb.AddComponent<RigidBody>().SetUseGravity(false);
        limb.AddComponent<BoxCollider>();
        return limb;
    }

    RigidBody& Body(SceneObject* limb) const { return *limb->GetComponent<RigidBody>(); }

    std::vector<std::string> PartNames() const {
        std::vector<std::string> names;
        for (const auto& part : controller->Parts())
            names.push_back(part.body->sceneObject().Name());
        return names;
    }

    SceneObject* root;
    SceneObject* hips;
    SceneObject* spine;
    SceneObject* hand;
    SceneObject* thigh;
    SceneObject* tail;
    RagdollController* controller;
};

}  // namespace

TEST(RagdollController, PartsAreTheBodiesOfActiveCollidersInHierarchyOrder) {
    Runtime runtime;
    Character character(runtime);
    // The hips' two colliders give two parts; the hand has no body of its own, the thigh was inactive and
    // the tail has no collider.
    EXPECT_EQ(character.PartNames(), (std::vector<std::string>{"hips", "hips", "spine"}));
    const auto& parts = character.controller->Parts();
    EXPECT_EQ(parts[0].collider, character.hips->GetComponent<BoxCollider>());
    EXPECT_EQ(parts[1].collider, character.hips->GetComponent<Engine::SphereCollider>());

    character.thigh->SetActive(true);
    EXPECT_EQ(character.controller->Parts().size(), 3u);
}

TEST(RagdollController, StartsAnimatedWhateverTheBodiesWereAuthoredAs) {
    Runtime runtime;
    Character character(runtime);
    EXPECT_FALSE(character.controller->IsRagdoll());
    EXPECT_FALSE(character.Body(character.hips).IsKinematic());
    EXPECT_TRUE(character.Body(character.hips).DetectCollisions());
}

TEST(RagdollController, SwitchesEveryPartBetweenAnimatedAndRagdoll) {
    Runtime runtime;
    Character character(runtime);
    RagdollController& controller = *character.controller;

    controller.SetAsAnimated();
    EXPECT_FALSE(controller.IsRagdoll());
    for (SceneObject* limb : {character.hips, character.spine}) {
        EXPECT_TRUE(character.Body(limb).IsKinematic());
        EXPECT_FALSE(character.Body(limb).DetectCollisions());
    }
    controller.SetAsRagdoll();
    EXPECT_TRUE(controller.IsRagdoll());
    for (SceneObject* limb : {character.hips, character.spine}) {
        EXPECT_FALSE(character.Body(limb).IsKinematic());
        EXPECT_TRUE(character.Body(limb).DetectCollisions());
    }
    controller.SetAsRagdoll();  // again: the flags are applied again, the state stays
    EXPECT_TRUE(controller.IsRagdoll());
    // Bodies that are not parts are never touched.
    controller.SetAsAnimated();
    EXPECT_FALSE(character.Body(character.thigh).IsKinematic());
    EXPECT_FALSE(character.Body(character.tail).IsKinematic());
}

TEST(RagdollController, AddForcePushesEachPartOnceForEveryCollider) {
    Runtime runtime;
    Character character(runtime);
    character.controller->SetAsRagdoll();
    character.controller->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(character.Body(character.hips).Velocity().z, 2.0f);  // listed twice
    EXPECT_FLOAT_EQ(character.Body(character.spine).Velocity().z, 1.0f);
    EXPECT_FLOAT_EQ(character.Body(character.tail).Velocity().z, 0.0f);

    // The mode goes through unchanged: an impulse divides by the mass.
    character.Body(character.spine).SetMass(4.0f);
    character.controller->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(character.Body(character.spine).Velocity().z, 2.0f);
}

TEST(RagdollController, ADestroyedBodyFailsTheSwitchPartWayAndKeepsTheState) {
    Runtime runtime;
    Character character(runtime);
    character.controller->SetAsRagdoll();
    Engine::DestroyImmediate(character.Body(character.spine));

    EXPECT_THROW(character.controller->SetAsAnimated(), Engine::MissingReference);
    EXPECT_TRUE(character.controller->IsRagdoll());
    EXPECT_TRUE(character.Body(character.hips).IsKinematic());  // the parts before it were switched
    EXPECT_THROW(character.controller->SetAsRagdoll(), Engine::MissingReference);
    EXPECT_FALSE(character.Body(character.hips).IsKinematic());
    EXPECT_THROW(character.controller->AddForce({0, 1, 0}, ForceMode::Force), Engine::MissingReference);
}

// As an enemy built again with a level: the new controller finds its parts into the storage the destroyed
// one left.
TEST(RagdollController, AControllerMadeAgainAfterOneWasDestroyedFindsItsPartsWithoutAllocating) {
    Runtime runtime;
    Character character(runtime);
    for (int round = 0; round < 2; ++round) {
        runtime.DestroyImmediate(*character.controller);
        runtime.Tick(0.02f);
        character.controller = &character.root->AddComponent<RagdollController>();
    }
    runtime.DestroyImmediate(*character.controller);
    runtime.Tick(0.02f);
    const Testing::AllocationCounter counter;
    character.controller = &character.root->AddComponent<RagdollController>();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(character.PartNames().size(), 3u);
}
