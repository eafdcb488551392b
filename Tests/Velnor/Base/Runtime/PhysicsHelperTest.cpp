/*
 * Runs the box casts, checks and overlaps of PhysicsHelper in small scenes, through both of their
 * forms: one takes a shared Box, the other a BoxCollider whose pose and size supply the box. Probe
 * offers the same volume in both forms, so their results can be compared directly. The scenes rely
 * on layers and triggers to tell which default mask, trigger option or distance reached the query.
 * Casts leave out what the box already touches at the start, while checks and overlaps report just
 * that.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Velnor/Base/PhysicsHelper.h"

using Engine::BoxCollider;
using Engine::Collider;
using Engine::LayerMask;
using Engine::QueryTriggerInteraction;
using Engine::RaycastHit;
using Engine::Runtime;
using Velnor::Base::PhysicsHelper;
using Box = Velnor::Base::Runtime::Math::Box;

namespace {

// The collider keeps its default size, a cube of side 1, which the distances in the tests depend
// on.
BoxCollider& AddBox(Runtime& runtime, const char* name, const glm::vec3& position, int layer = 0) {
    Engine::SceneObject& object = runtime.CreateObject(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object.AddComponent<BoxCollider>();
}

// A small probe box at the origin, and the same box as a collider on a layer no query reports by default.
struct Probe {
    explicit Probe(Runtime& runtime)
        : box(std::make_shared<Box>(glm::vec3(0, 0, 0), glm::vec3(0.25f))),
          collider(AddBox(runtime, "probe", {0, 0, 0}, 2)) {
        // A collider's size is the full width, so 0.5 matches the Box's half extent of 0.25.
        collider.SetSize(glm::vec3(0.5f));
    }
    std::shared_ptr<Box> box;
    // A reference to a component held by the Runtime, so a Probe must not be used after that
    // Runtime is gone.
    BoxCollider& collider;
};

}  // namespace

TEST(PhysicsHelper, BoxCastsOnABoxAndOnABoxColliderAgree) {
    Runtime runtime;
    Probe probe(runtime);
    AddBox(runtime, "wall", {0, 0, 10});
    AddBox(runtime, "hidden", {0, 0, 5}, 2);  // layer 2: left out by the default mask
    const glm::vec3 forward{0, 0, 1};

    RaycastHit fromBox;
    RaycastHit fromCollider;
    ASSERT_TRUE(PhysicsHelper::BoxCast(probe.box, forward, fromBox));
    ASSERT_TRUE(PhysicsHelper::BoxCast(probe.collider, forward, fromCollider));
    EXPECT_EQ(fromBox.collider->sceneObject().Name(), "wall");
    EXPECT_EQ(fromCollider.collider, fromBox.collider);  // the collider's own box starts inside itself
    // The wall's near face is at 10 - 0.5 and the probe's front at 0.25, which leaves 9.25 to
    // travel.
    EXPECT_NEAR(fromBox.distance, 9.25f, 1e-3f);
    EXPECT_NEAR(fromCollider.distance, fromBox.distance, 1e-5f);

    // A mask of layer 2 alone turns the result round: the box at z = 5 is found, and the wall on
    // layer 0 is not.
    ASSERT_TRUE(
        PhysicsHelper::BoxCast(probe.box, forward, fromBox, PhysicsHelper::Infinity, LayerMask::Of(2)));
    EXPECT_EQ(fromBox.collider->sceneObject().Name(), "hidden");
    // A reach of 5 would get to the hidden box, but the default mask skips it, and the wall is too
    // far away.
    EXPECT_FALSE(PhysicsHelper::BoxCast(probe.box, forward, fromBox, 5.0f));

    EXPECT_EQ(PhysicsHelper::BoxCastAll(probe.box, forward).size(), 1u);
    // With every layer allowed the answer is the wall and the hidden box; the probe's own collider
    // is on layer 2 too, but is not counted.
    EXPECT_EQ(
        PhysicsHelper::BoxCastAll(probe.collider, forward, PhysicsHelper::Infinity, LayerMask::Everything())
            .size(),
        2u);
    std::array<RaycastHit, 4> hits;
    EXPECT_EQ(PhysicsHelper::BoxCastNonAlloc(probe.box, forward, hits, PhysicsHelper::Infinity,
                                             LayerMask::Everything()),
              2);
    // The nearer box comes first, although the wall was added before it.
    EXPECT_EQ(hits[0].collider->sceneObject().Name(), "hidden");
    // The return value is the number of entries written, and the span limits the query to one
    // entry even though the array has four.
    EXPECT_EQ(PhysicsHelper::BoxCastNonAlloc(probe.collider, forward, std::span(hits).first(1)), 1);
    EXPECT_EQ(hits[0].collider->sceneObject().Name(), "wall");
}

TEST(PhysicsHelper, ChecksAndOverlapsUseTheirOwnDefaultMasks) {
    Runtime runtime;
    Probe probe(runtime);
    // Only the probe's own collider, on layer 2, touches the probe box.
    EXPECT_FALSE(PhysicsHelper::CheckBox(probe.box));
    EXPECT_FALSE(PhysicsHelper::CheckBox(probe.collider));
    EXPECT_TRUE(PhysicsHelper::CheckBox(probe.box, LayerMask::Everything()));
    ASSERT_EQ(PhysicsHelper::OverlapBox(probe.box).size(), 1u);  // every layer by default
    // The collider form does not leave out the collider it was given: it finds itself.
    EXPECT_EQ(PhysicsHelper::OverlapBox(probe.collider)[0], &probe.collider);

    // Centred at x = 0.5 with half a unit to each side, it starts at x = 0 and so overlaps the
    // probe, which reaches to 0.25.
    AddBox(runtime, "neighbour", {0.5f, 0, 0}).SetIsTrigger(true);
    EXPECT_EQ(PhysicsHelper::OverlapBox(probe.box).size(), 2u);
    EXPECT_EQ(
        PhysicsHelper::OverlapBox(probe.box, LayerMask::Everything(), QueryTriggerInteraction::Ignore).size(),
        1u);
    // Two colliders overlap the probe now, but the buffer has room for one, so the count stops at
    // 1 instead of running past the end.
    std::array<Collider*, 1> one{};
    EXPECT_EQ(PhysicsHelper::OverlapBoxNonAlloc(probe.box, one), 1);
    std::array<Collider*, 3> three{};
    EXPECT_EQ(PhysicsHelper::OverlapBoxNonAlloc(probe.collider, three), 2);
    // CastLayers leaves out the probe's layer 2, so the true result can only come from the
    // neighbouring trigger.
    EXPECT_TRUE(
        PhysicsHelper::CheckBox(probe.collider, PhysicsHelper::CastLayers, QueryTriggerInteraction::Collide));
}

TEST(PhysicsHelper, ColliderFormsPassTheTriggerOptionOn) {
    Runtime runtime;
    Probe probe(runtime);
    AddBox(runtime, "gate", {0, 0, 5}).SetIsTrigger(true);      // in the casts' path
    AddBox(runtime, "cloud", {0.5f, 0, 0}).SetIsTrigger(true);  // touching the probe
    const glm::vec3 forward{0, 0, 1};
    const LayerMask onlyZero = LayerMask::Of(0);  // leaves out the probe's own collider
    // Both values are passed explicitly and must give opposite answers, so a form that dropped the
    // option would fail in one of the two rounds.
    for (const QueryTriggerInteraction triggers :
         {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
        const bool seen = triggers == QueryTriggerInteraction::Collide;
        SCOPED_TRACE(seen ? "Collide" : "Ignore");
        RaycastHit hit;
        std::array<RaycastHit, 4> hits;
        std::array<Collider*, 4> colliders{};
        EXPECT_EQ(PhysicsHelper::BoxCast(probe.collider, forward, hit, PhysicsHelper::Infinity,
                                         PhysicsHelper::CastLayers, triggers),
                  seen);
        // Just the gate is counted under Collide: the cloud touches the probe from the start, so
        // the cast does not report it.
        EXPECT_EQ(PhysicsHelper::BoxCastAll(probe.collider, forward, PhysicsHelper::Infinity,
                                            PhysicsHelper::CastLayers, triggers)
                      .size(),
                  seen ? 1u : 0u);
        EXPECT_EQ(PhysicsHelper::BoxCastNonAlloc(probe.collider, forward, hits, PhysicsHelper::Infinity,
                                                 PhysicsHelper::CastLayers, triggers),
                  seen ? 1 : 0);
        // For the check and the overlaps the roles are reversed: the cloud is what they find, and
        // the gate is out of reach.
        EXPECT_EQ(PhysicsHelper::CheckBox(probe.collider, onlyZero, triggers), seen);
        EXPECT_EQ(PhysicsHelper::OverlapBox(probe.collider, onlyZero, triggers).size(), seen ? 1u : 0u);
        EXPECT_EQ(PhysicsHelper::OverlapBoxNonAlloc(probe.collider, colliders, onlyZero, triggers),
                  seen ? 1 : 0);
    }
}

TEST(PhysicsHelper, ColliderFormsOfTheCastsPassTheDistanceOn) {
    Runtime runtime;
    Probe probe(runtime);
    AddBox(runtime, "wall", {0, 0, 10});  // 9.25 away
    const glm::vec3 forward{0, 0, 1};
    RaycastHit hit;
    std::array<RaycastHit, 2> hits;
    // One reach falls just short of the wall and the other just passes it, so a form that ignored
    // its distance would fail the first round.
    for (const float reach : {9.0f, 9.5f}) {
        const bool seen = reach > 9.25f;
        SCOPED_TRACE(reach);
        EXPECT_EQ(PhysicsHelper::BoxCast(probe.collider, forward, hit, reach), seen);
        EXPECT_EQ(PhysicsHelper::BoxCastAll(probe.collider, forward, reach).size(), seen ? 1u : 0u);
        EXPECT_EQ(PhysicsHelper::BoxCastNonAlloc(probe.collider, forward, hits, reach), seen ? 1 : 0);
    }
}

TEST(PhysicsHelper, ColliderFormsFollowTheColliderTransform) {
    Runtime runtime;
    Probe probe(runtime);
    AddBox(runtime, "wall", {0, 0, 10});
    probe.collider.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    probe.collider.transform().SetLocalScale({1, 1, 4});  // 2 long along z, turned to lie along y
    // The turned box reaches 1 unit up and down, so at y = 1.2 its lower end is at 0.2, below the
    // wall's top at 0.5. Without the turn or the scale it would reach only 0.25 down, to 0.95, and
    // miss.
    probe.collider.transform().SetPosition({0, 1.2f, 0});
    RaycastHit hit;
    EXPECT_TRUE(PhysicsHelper::BoxCast(probe.collider, {0, 0, 1}, hit));
    // Now the lower end is at 0.6, above the wall. The changed result also shows that the pose is
    // read again at the next call.
    probe.collider.transform().SetPosition({0, 1.6f, 0});
    EXPECT_FALSE(PhysicsHelper::BoxCast(probe.collider, {0, 0, 1}, hit));
}

TEST(PhysicsHelper, MissingBoxOrColliderIsAMissingReference) {
    Runtime runtime;
    // A null shared_ptr and an empty Ref are the two ways to have no box. The direction and
    // buffers below are valid, so the missing box is the one reason to throw.
    const std::shared_ptr<Box> noBox;
    const Engine::Ref<BoxCollider> noCollider;
    RaycastHit hit;
    std::array<RaycastHit, 1> hits;
    std::array<Collider*, 1> colliders{};
    const glm::vec3 forward{0, 0, 1};
    EXPECT_THROW(PhysicsHelper::BoxCast(noBox, forward, hit), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::BoxCast(noCollider, forward, hit), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::BoxCastAll(noBox, forward), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::BoxCastAll(noCollider, forward), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::BoxCastNonAlloc(noBox, forward, hits), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::BoxCastNonAlloc(noCollider, forward, hits), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::CheckBox(noBox), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::CheckBox(noCollider), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::OverlapBox(noBox), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::OverlapBox(noCollider), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::OverlapBoxNonAlloc(noBox, colliders), Engine::MissingReference);
    EXPECT_THROW(PhysicsHelper::OverlapBoxNonAlloc(noCollider, colliders), Engine::MissingReference);
}
