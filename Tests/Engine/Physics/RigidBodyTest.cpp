/*
 * Runs rigid bodies in small worlds and compares their motion with values worked out by hand. Most
 * tests build a Runtime, add boxes and bodies through the scene helpers, advance whole physics
 * steps of 0.02 s and then read transforms and velocities. They cover falling and rest, forces,
 * drag, gravity, kinematic motion, teleports and nesting. Others count allocations, after a
 * warm-up that lets storage be filled first, or begin from a world that has already fallen asleep.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"
#include "PhysicsScene.h"
#include "Support/AllocationCounter.h"

using Engine::ForceMode;
using Engine::RigidBody;
using Engine::Runtime;
using PhysicsTesting::AddBody;
using PhysicsTesting::AddBox;
using PhysicsTesting::Steps;

// The ground is 1 high and centred at -0.5, so its top is at y 0, and a crate at rest has its
// centre half its height above that, at 0.5.
TEST(RigidBody, FallingBodyComesToRestOnAGroundBox) {
    Runtime runtime;
    AddBox(runtime, "ground", {0, -0.5f, 0}, {10, 1, 10});
    RigidBody& body = AddBody(runtime, "crate", {0, 3, 0});

    // 25 steps are 0.5 s: the crate has fallen about 1.2 from y 3 and moves at about 4.9 down,
    // still clear of the ground.
    Steps(runtime, 25);
    EXPECT_LT(body.transform().Position().y, 3.0f);
    EXPECT_LT(body.Velocity().y, -1.0f);

    // Five more seconds leave time to land, settle and fall asleep, which is more than merely
    // being slow.
    Steps(runtime, 250);
    EXPECT_NEAR(body.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST(RigidBody, KinematicBodyFollowsItsTransformAndPushesSimulatedBodies) {
    Runtime runtime;
    RigidBody& pusher = AddBody(runtime, "pusher", {-3, 0, 0});
    pusher.SetIsKinematic(true);
    RigidBody& crate = AddBody(runtime, "crate", {0, 0, 0});
    crate.SetUseGravity(false);

    Steps(runtime, 10);
    EXPECT_EQ(pusher.transform().Position(), glm::vec3(-3, 0, 0));  // no gravity for kinematic bodies

    // 60 moves of 0.05 add up to 3 and bring the pusher from x -3 to 0. Each move gets its own
    // step, so the pusher meets the crate gradually instead of jumping into it. With half a unit
    // of box on either side the crate should end near x 1, and the bound of 0.8 leaves room for
    // some overlap.
    for (int i = 0; i < 60; ++i) {
        pusher.transform().SetPosition(pusher.transform().Position() + glm::vec3(0.05f, 0, 0));
        Steps(runtime, 1);
    }
    EXPECT_NEAR(pusher.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate.transform().Position().x, 0.8f);

    // The moved kinematic body is where queries look for it, in the same frame as the move.
    pusher.transform().SetPosition({0, 10, 0});
    // No step runs between the move and this ray. The ray starts at y 20 and the pusher's top face
    // is at 10.5, which gives the distance of 9.5.
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({{0, 20, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider->GetComponent<RigidBody>(), &pusher);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST(RigidBody, ForceModesChangeTheVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float beforeStep;  // velocity along z right after AddForce(0, 0, 10) on a 2 kg body
        float afterStep;   // and after one physics step of 0.02 s
    };
    // Force and Acceleration act over the next step, so the velocity is still 0 right after the
    // call; then 10 / 2 * 0.02 gives 0.1, and 10 * 0.02 gives 0.2 because mass is left out.
    // Impulse and VelocityChange show at once, as 10 / 2 = 5 and as 10.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new world for each case keeps the velocity of one mode out of the next.
        Runtime runtime;
        RigidBody& body = AddBody(runtime, "body", {0, 0, 0});
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        body.AddForce({0, 0, 10}, c.mode);
        EXPECT_NEAR(body.Velocity().z, c.beforeStep, 1e-5f);
        Steps(runtime, 1);
        EXPECT_NEAR(body.Velocity().z, c.afterStep, 1e-5f);
        Steps(runtime, 1);  // a force lasts one step only
        EXPECT_NEAR(body.Velocity().z, c.afterStep, 1e-5f);
    }
}

TEST(RigidBody, ForcesOnKinematicOrDisabledBodiesDoNothing) {
    Runtime runtime;
    RigidBody& kinematic = AddBody(runtime, "kinematic", {0, 0, 0});
    kinematic.SetIsKinematic(true);
    RigidBody& disabled = AddBody(runtime, "disabled", {5, 0, 0});
    disabled.SetEnabled(false);
    for (RigidBody* body : {&kinematic, &disabled}) {
        // VelocityChange would show in the velocity immediately on a simulated body, so reading
        // zero straight after the call proves that it was ignored and not just delayed.
        body->AddForce({0, 0, 10}, ForceMode::VelocityChange);
        EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    }
    Steps(runtime, 5);
    EXPECT_EQ(kinematic.transform().Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(disabled.transform().Position(), glm::vec3(5, 0, 0));
}

TEST(RigidBody, DragScalesTheVelocityEveryStep) {
    Runtime runtime;
    RigidBody& body = AddBody(runtime, "body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetDrag(5.0f);
    body.SetVelocity({0, 0, 10});
    Steps(runtime, 1);
    // Drag divides the velocity: 10 / (1 + 0.1) is about 9.09. Multiplying by 1 - 0.1 would give
    // 9.0, which the tolerance tells apart.
    EXPECT_NEAR(body.Velocity().z, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
}

TEST(RigidBody, GravityCanBeSwitchedOffAndChanged) {
    Runtime runtime;
    RigidBody& floating = AddBody(runtime, "floating", {0, 0, 0});
    floating.SetUseGravity(false);
    RigidBody& falling = AddBody(runtime, "falling", {5, 0, 0});
    Steps(runtime, 10);
    EXPECT_EQ(floating.transform().Position(), glm::vec3(0, 0, 0));
    // Ten steps make 0.2 s, so the speed is 9.81 * 0.2, about 1.96 downwards.
    EXPECT_NEAR(falling.Velocity().y, -9.81f * 0.2f, 1e-3f);

    Engine::Physics::SetGravity({0, 0, 0});
    // Kept as a copy, since without gravity the body has to hold this velocity rather than stop.
    const glm::vec3 velocity = falling.Velocity();
    Steps(runtime, 10);
    EXPECT_NEAR(falling.Velocity().y, velocity.y, 1e-4f);
}

TEST(RigidBody, MovingTheTransformOfASimulatedBodyTeleportsIt) {
    Runtime runtime;
    RigidBody& body = AddBody(runtime, "body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Steps(runtime, 1);
    // The first step had moved x to 0.02, and this puts it back to 0. Finding x at 0.02 again
    // after the next step shows that the teleport kept the velocity.
    body.transform().SetPosition({0, 50, 0});
    Steps(runtime, 1);
    EXPECT_NEAR(body.transform().Position().y, 50.0f, 1e-5f);
    EXPECT_NEAR(body.transform().Position().x, 0.02f, 1e-5f);
}

TEST(RigidBody, WithoutCollisionDetectionABodyFallsThroughTheGround) {
    Runtime runtime;
    AddBox(runtime, "ground", {0, -0.5f, 0}, {10, 1, 10});
    RigidBody& body = AddBody(runtime, "ghost", {0, 1, 0});
    body.SetDetectCollisions(false);
    // Two seconds of free fall cover nearly 20 units, far past the bound of -5, while a body
    // stopped by the ground would stay near 0.5.
    Steps(runtime, 100);
    EXPECT_LT(body.transform().Position().y, -5.0f);
}

TEST(RigidBody, NestedBodiesAreWrittenBackParentsFirst) {
    Runtime runtime;
    RigidBody& parent = AddBody(runtime, "parent", {0, 10, 0});
    // The position given is in world space even with a parent: the child starts level with it, 3
    // to the side. After 20 steps both have fallen about 0.8, to roughly y 9.2.
    RigidBody& child = AddBody(runtime, "child", {3, 10, 0}, &parent.transform());
    Steps(runtime, 20);
    // Both fall freely from rest: the child moves with the world, not twice through its parent.
    EXPECT_NEAR(child.transform().Position().y, parent.transform().Position().y, 1e-4f);
    EXPECT_NEAR(child.transform().Position().x, 3.0f, 1e-4f);
    EXPECT_LT(parent.transform().Position().y, 9.5f);
}

TEST(RigidBody, VelocitySurvivesLeavingAndRejoiningTheWorld) {
    Runtime runtime;
    RigidBody& body = AddBody(runtime, "body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({0, 2, 0});
    body.SetEnabled(false);
    EXPECT_EQ(body.Velocity(), glm::vec3(0, 2, 0));
    body.SetEnabled(true);
    Steps(runtime, 1);
    // The velocity of 2 carried over one step of 0.02 s gives 0.04, so it is really in use again
    // and not just reported.
    EXPECT_NEAR(body.transform().Position().y, 0.04f, 1e-5f);
}

// As an enemy built again with a level: the new body's record, its Bullet body and its list of colliders
// take the memory the destroyed one left.
TEST(RigidBody, ABodyMadeAgainAfterOneWasDestroyedAllocatesNothing) {
    Runtime runtime;
    AddBox(runtime, "ground", {0, -0.5f, 0}, {40, 1, 40});
    // The rounds create and destroy the same kind of body before counting starts, so that its
    // memory is there to be taken again.
    for (int round = 0; round < 2; ++round) {
        runtime.Destroy(AddBody(runtime, "crate", {0, 2, 0}).sceneObject());
        Steps(runtime, 1);
    }
    Testing::AllocationCounter counter;
    AddBody(runtime, "crate", {0, 2, 0});
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(RigidBody, AWorldOfRestingBodiesAllocatesNothingPerFrame) {
    Runtime runtime;
    AddBox(runtime, "ground", {0, -0.5f, 0}, {40, 1, 40});
    // A spacing of 2 keeps the crates apart, from x -10 to 8. Their heights cycle through 0.5, 1.5
    // and 2.5, so some start on the ground and others drop onto it.
    for (int i = 0; i < 10; ++i)
        AddBody(runtime, "crate", {i * 2.0f - 10.0f, 0.5f + (i % 3), 0});
    Steps(runtime, 400);  // everything lands and falls asleep

    Testing::AllocationCounter counter;
    for (int i = 0; i < 120; ++i)
        runtime.Tick(1 / 60.0f);
    EXPECT_EQ(counter.Count(), 0u);
}

namespace {

// A crate asleep on the ground and, away from it, a kinematic body that touches nothing.
struct SleepingWorld {
    // The mover turns kinematic before the first step, otherwise it would fall from y 3. The 400
    // steps, 8 s, come last, when ground, crate and mover are all in place.
    SleepingWorld() {
        AddBox(runtime, "ground", {0, -0.5f, 0}, {10, 1, 10});
        mover.SetIsKinematic(true);
        mover.SetDetectCollisions(false);
        Steps(runtime, 400);
    }

    // Has to be declared before the two bodies, because members are initialised in order of
    // declaration and both bodies are created in this runtime.
    Runtime runtime;
    RigidBody& crate = AddBody(runtime, "crate", {0, 0.5f, 0});
    RigidBody& mover = AddBody(runtime, "mover", {5, 3, 0});
};

}  // namespace

TEST(RigidBody, WhileEverythingSleepsKinematicBodiesStillReportVelocityAndNewBodiesLand) {
    SleepingWorld world;
    Runtime& runtime = world.runtime;
    RigidBody& crate = world.crate;
    RigidBody& mover = world.mover;
    ASSERT_TRUE(crate.IsSleeping());

    for (int i = 0; i < 3; ++i) {
        mover.transform().SetPosition(mover.transform().Position() + glm::vec3(0.05f, 0, 0));
        Steps(runtime, 1);
    }
    // A kinematic body's velocity comes from how far it moved in the step: 0.05 / 0.02 is 2.5. The
    // step after, without a move, has to bring it back to zero.
    EXPECT_NEAR(mover.Velocity().x, 0.05f / runtime.FixedDeltaTime(), 1e-3f);
    Steps(runtime, 1);
    EXPECT_NEAR(mover.Velocity().x, 0.0f, 1e-4f);

    // Dropped above the sleeping crate, whose top is at y 1, the new body comes to rest on it with
    // its centre at 1.5, and the crate must hold its place.
    RigidBody& dropped = AddBody(runtime, "dropped", {0, 3, 0});
    Steps(runtime, 150);
    EXPECT_NEAR(dropped.transform().Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.05f);
}

TEST(RigidBody, AKinematicBodyStandingStillWhileEverythingSleepsHasItsVelocityWorkedOutAgainAfterAChange) {
    SleepingWorld world;
    Runtime& runtime = world.runtime;
    RigidBody& mover = world.mover;
    ASSERT_TRUE(world.crate.IsSleeping());
    EXPECT_EQ(mover.Velocity(), glm::vec3(0.0f));

    // A velocity set by hand on a body that stands still is replaced by what its motion gives.
    mover.SetVelocity({3, 0, 0});
    mover.SetAngularVelocity({0, 2, 0});
    Steps(runtime, 1);
    EXPECT_EQ(mover.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(mover.AngularVelocity(), glm::vec3(0.0f));

    // A turn after a long rest shows in the angular velocity of the next step, and not after it.
    mover.transform().SetRotation(glm::angleAxis(0.02f, glm::vec3(0, 1, 0)));
    Steps(runtime, 1);
    // A turn of 0.02 radians within one 0.02 s step is an angular velocity of 1.
    EXPECT_NEAR(mover.AngularVelocity().y, 0.02f / runtime.FixedDeltaTime(), 1e-3f);
    Steps(runtime, 1);
    EXPECT_NEAR(mover.AngularVelocity().y, 0.0f, 1e-4f);
}
