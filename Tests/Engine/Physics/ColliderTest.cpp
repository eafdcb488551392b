/*
 * Checks which body a collider belongs to, when queries see it, how its shape follows size,
 * centre, scale and parent, and what being a trigger changes. Each test or case builds its own
 * Runtime, changes something and asks again through the static Physics queries. Shapes are
 * measured by a ray along +z: a collider centred at z = 10 with half depth h is met at 10 - h, so
 * a changed distance shows a changed shape.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"
#include "PhysicsScene.h"

using Engine::BoxCollider;
using Engine::Collider;
using Engine::Physics;
using Engine::RaycastHit;
using Engine::RigidBody;
using Engine::Runtime;
using PhysicsTesting::AddBody;
using PhysicsTesting::AddBox;
using PhysicsTesting::Steps;

namespace {

// Distance along +z from the origin to the first collider, or -1 when nothing is hit.
float DistanceAlongZ(const glm::vec3& origin = {0, 0, 0}) {
    RaycastHit hit;
    return Physics::Raycast({origin, {0, 0, 1}}, hit) ? hit.distance : -1.0f;
}

}  // namespace

TEST(Collider, AttachedBodyIsTheNearestBodyOnItsObjectOrItsParents) {
    Runtime runtime;
    BoxCollider& alone = AddBox(runtime, "alone", {0, 0, 0});
    RigidBody& body = AddBody(runtime, "body", {5, 0, 0});
    // AddBody puts a unit box on the same object before it adds the body, so this lookup finds one
    // to dereference.
    BoxCollider& own = *body.GetComponent<BoxCollider>();
    BoxCollider& child = AddBox(runtime, "child", {6, 0, 0}, glm::vec3(1.0f), &body.transform());

    EXPECT_EQ(alone.AttachedRigidBody(), nullptr);
    EXPECT_EQ(own.AttachedRigidBody(), &body);
    EXPECT_EQ(child.AttachedRigidBody(), &body);

    // A body added later takes over the colliders below it; one removed hands them back.
    RigidBody& childBody = child.sceneObject().AddComponent<RigidBody>();
    EXPECT_EQ(child.AttachedRigidBody(), &childBody);
    childBody.SetEnabled(false);
    EXPECT_EQ(child.AttachedRigidBody(), &body);
    // Just the body component goes; its object and the colliders stay. With childBody still
    // disabled, nothing is left for either collider to attach to.
    Engine::DestroyImmediate(body);
    EXPECT_EQ(own.AttachedRigidBody(), nullptr);
    EXPECT_EQ(child.AttachedRigidBody(), nullptr);
    child.SetEnabled(false);
    EXPECT_EQ(child.AttachedRigidBody(), nullptr);
}

TEST(Collider, DisabledInactiveOrDestroyedCollidersLeaveQueries) {
    struct Case {
        std::string name;
        std::function<void(Runtime&, BoxCollider&)> remove;
        std::function<void(BoxCollider&)> restore;  // empty when the collider cannot come back
    };
    const Case cases[] = {
        {"disabled", [](Runtime&, BoxCollider& box) { box.SetEnabled(false); },
         [](BoxCollider& box) { box.SetEnabled(true); }},
        {"object deactivated", [](Runtime&, BoxCollider& box) { box.sceneObject().SetActive(false); },
         [](BoxCollider& box) { box.sceneObject().SetActive(true); }},
        {"parent deactivated",
         [](Runtime&, BoxCollider& box) { box.transform().Parent()->sceneObject().SetActive(false); },
         [](BoxCollider& box) { box.transform().Parent()->sceneObject().SetActive(true); }},
        {"destroyed now", [](Runtime&, BoxCollider& box) { Engine::DestroyImmediate(box); }, nullptr},
        {"object destroyed at the end of the frame",
         [](Runtime& runtime, BoxCollider& box) {
             // Destroy waits for the frame to end, so a tick has to run before the queries can
             // find the box gone.
             Engine::Destroy(box.sceneObject());
             runtime.Tick(1 / 60.0f);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Engine::Transform& holder = runtime.CreateObject("holder").transform();
        BoxCollider& box = AddBox(runtime, "box", {0, 0, 10}, glm::vec3(1.0f), &holder);
        // A second target, with its front face at 19.5, shows that the ray still works once the
        // box is gone. Gravity is off because one case runs a frame, which would start it falling.
        AddBody(runtime, "crate", {0, 0, 20}).SetUseGravity(false);
        ASSERT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);

        c.remove(runtime, box);
        EXPECT_NEAR(DistanceAlongZ(), 19.5f, 1e-3f);
        EXPECT_TRUE(Physics::OverlapBox({0, 0, 10}, {1, 1, 1}).empty());
        // Without a restore function the box has been destroyed, so the reference must not be used
        // again.
        if (c.restore) {
            c.restore(box);
            EXPECT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);
        }
    }
}

TEST(Collider, ShapesAreSeenWithTheirSizeCentreAndWorldScale) {
    Runtime runtime;
    BoxCollider& box = AddBox(runtime, "box", {0, 0, 10});
    EXPECT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);
    box.SetSize({1, 1, 4});
    EXPECT_NEAR(DistanceAlongZ(), 8.0f, 1e-3f);
    box.SetCenter({0, 0, 1});
    EXPECT_NEAR(DistanceAlongZ(), 9.0f, 1e-3f);
    // The centre lands at 10 + 2 * 1 = 12 and the half depth is 4, so the face is at 8.
    box.transform().SetLocalScale({1, 1, 2});  // the centre and the size both scale
    EXPECT_NEAR(DistanceAlongZ(), 8.0f, 1e-3f);
    // The negative scale flips the offset but not the depth: centre 10 - 2 = 8, half depth 4, face
    // at 4.
    box.transform().SetLocalScale({1, 1, -2});  // a mirrored object keeps a solid box
    EXPECT_NEAR(DistanceAlongZ(), 4.0f, 1e-3f);

    Engine::DestroyImmediate(box);
    auto& sphere = runtime.CreateObject("sphere").AddComponent<Engine::SphereCollider>();
    sphere.transform().SetPosition({0, 0, 10});
    sphere.SetRadius(2.0f);
    EXPECT_NEAR(DistanceAlongZ(), 8.0f, 1e-3f);
    sphere.transform().SetLocalScale({3, 1, 1});  // the largest axis scales the radius
    EXPECT_NEAR(DistanceAlongZ(), 4.0f, 1e-3f);
    Engine::DestroyImmediate(sphere);

    auto& capsule = runtime.CreateObject("capsule").AddComponent<Engine::CapsuleCollider>();
    capsule.transform().SetPosition({0, 0, 10});
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4.0f);
    EXPECT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);
    // Across the ray the capsule shows its radius, 10 - 0.5 = 9.5; laid along z it shows half its
    // height, 10 - 2 = 8, so the height includes both caps.
    capsule.SetDirection(Engine::CapsuleDirection::Z);
    EXPECT_NEAR(DistanceAlongZ(), 8.0f, 1e-3f);
    capsule.SetHeight(0.2f);  // shorter than its two caps: a sphere
    EXPECT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);
}

TEST(Collider, ColliderOnARotatedParentIsRotatedWithIt) {
    Runtime runtime;
    Engine::Transform& parent = runtime.CreateObject("parent").transform();
    parent.SetPosition({0, 0, 10});
    // The plank sits at the parent's own position, so the turn spins it in place: its half extent
    // along z goes from 0.5 to 2.
    AddBox(runtime, "plank", {0, 0, 10}, {4, 1, 1}, &parent);
    EXPECT_NEAR(DistanceAlongZ(), 9.5f, 1e-3f);
    parent.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(DistanceAlongZ(), 8.0f, 1e-3f);
}

TEST(Collider, TriggersTakePartInNoContact) {
    Runtime runtime;
    BoxCollider& trigger = AddBox(runtime, "trigger", {0, -0.5f, 0}, {10, 1, 10});
    trigger.SetIsTrigger(true);
    RigidBody& body = AddBody(runtime, "crate", {0, 1, 0});
    Steps(runtime, 50);
    // A crate stopped by the box, whose top is at y = 0, would rest at 0.5; a centre below -0.5
    // shows that it fell through.
    EXPECT_LT(body.transform().Position().y, -0.5f);

    // Turned solid, the same collider stops the next body.
    trigger.SetIsTrigger(false);
    RigidBody& second = AddBody(runtime, "second", {3, 1, 0});
    Steps(runtime, 100);
    EXPECT_NEAR(second.transform().Position().y, 0.5f, 0.03f);
}

TEST(Collider, TriggerOnAMovingBodyFollowsIt) {
    Runtime runtime;
    RigidBody& body = AddBody(runtime, "body", {0, 0, 0});
    body.SetUseGravity(false);
    BoxCollider& sensor = body.sceneObject().AddComponent<BoxCollider>();
    sensor.SetIsTrigger(true);
    sensor.SetSize({3, 3, 3});
    EXPECT_EQ(sensor.AttachedRigidBody(), &body);
    body.SetVelocity({0, 0, 10});
    Steps(runtime, 50);  // one second: the body is at z = 10

    // The sensor reaches from z = 8.5 to 11.5 but the body's own box only to 10.5, so this small
    // query, from 11.15 to 11.35, can find the sensor alone.
    const auto found = Physics::OverlapBox({0, 0, 11.25f}, {0.1f, 0.1f, 0.1f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &sensor);
}
