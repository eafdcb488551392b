/*
 * Runs ray casts, box casts and overlap queries against small scenes and compares the results with
 * distances worked out by hand, with each other, or with a count of heap allocations. Each test or
 * case builds its own Runtime, which the static queries are not given. Many tests share a row of
 * unit boxes on the z axis, whose front faces at 9.5, 19.5 and 29.5 give the expected numbers; one
 * fills a random field instead. No frame is ticked here, so moves, switches and new colliders must
 * show up in the very next query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SeededRandom.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"
#include "PhysicsScene.h"
#include "Support/AllocationCounter.h"

using Engine::BoxCollider;
using Engine::Collider;
using Engine::LayerMask;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::RaycastHit;
using Engine::Runtime;
using PhysicsTesting::AddBody;
using PhysicsTesting::AddBox;

namespace {

const Engine::Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};
// glm's constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

// Keeps the order of the hits, so comparing names also checks that they come nearest first.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->sceneObject().Name());
    return names;
}

// The tests hold overlap queries to no order, so the names are sorted before they are compared; a
// collider reported twice would still show up twice.
std::vector<std::string> SortedNames(std::vector<Collider*> colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders)
        names.push_back(collider->sceneObject().Name());
    std::sort(names.begin(), names.end());
    return names;
}

// Holds references to components of the Runtime that made the boxes, so it must not be used after
// that Runtime ends. The order of the members must match the return in ThreeBoxesAlongZ, which
// fills them by position.
struct ThreeBoxes {
    BoxCollider& far;
    BoxCollider& near;
    BoxCollider& middle;
};

// Three unit boxes on the z axis, made far to near so that creation order is not distance order.
ThreeBoxes ThreeBoxesAlongZ(Runtime& runtime) {
    BoxCollider& far = AddBox(runtime, "far", {0, 0, 30});
    BoxCollider& near = AddBox(runtime, "near", {0, 0, 10});
    BoxCollider& middle = AddBox(runtime, "middle", {0, 0, 20});
    return {far, near, middle};
}

float Between(Engine::SeededRandom& random, float low, float high) {
    return low + static_cast<float>(random.NextDouble()) * (high - low);
}

glm::vec3 RandomPoint(Engine::SeededRandom& random, float extent) {
    return {Between(random, -extent, extent), Between(random, -extent, extent),
            Between(random, -extent, extent)};
}

// Boxes, spheres and capsules of every size, turned and scaled every which way, close together; and a
// few bodies without solid colliders.
std::vector<glm::vec3> CrowdedField(Runtime& runtime, Engine::SeededRandom& random) {
    // Returned so that a test can aim near the pieces; the positions of the empty bodies join
    // them, so rays are also sent where there may be nothing solid.
    std::vector<glm::vec3> centers;
    for (int i = 0; i < 120; ++i) {
        Engine::SceneObject& object = runtime.CreateObject("piece " + std::to_string(i));
        const glm::vec3 center = RandomPoint(random, 8.0f);
        const glm::quat turn = glm::normalize(glm::quat(Between(random, -1, 1), Between(random, -1, 1),
                                                        Between(random, -1, 1), Between(random, -1, 1)));
        object.transform().SetPositionAndRotation(center, turn);
        object.transform().SetLocalScale({Between(random, 0.3f, 2), Between(random, 0.3f, 2), 1});
        if (i % 3 == 0) {
            object.AddComponent<BoxCollider>().SetSize(
                {Between(random, 0.05f, 2), Between(random, 0.05f, 2), Between(random, 0.05f, 2)});
        } else if (i % 3 == 1) {
            object.AddComponent<Engine::SphereCollider>().SetRadius(Between(random, 0.05f, 1));
        } else {
            auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
            capsule.SetRadius(Between(random, 0.05f, 0.5f));
            capsule.SetHeight(Between(random, 0.1f, 3));
            // Capsules have i = 2, 5, 8, 11 and so on; i % 4 is 0 for 8, 20, 32, so one capsule in
            // four gets the value 0 and the rest get 2.
            capsule.SetDirection(static_cast<Engine::CapsuleDirection>(i % 4 == 0 ? 0 : 2));
        }
        centers.push_back(center);
    }
    // Bodies with no solid collider of their own are never hit.
    for (int i = 0; i < 6; ++i) {
        Engine::SceneObject& object = runtime.CreateObject("empty body " + std::to_string(i));
        object.transform().SetPosition(RandomPoint(random, 8.0f));
        auto& body = object.AddComponent<Engine::RigidBody>();
        body.SetUseGravity(false);
        if (i % 2 == 0)
            object.AddComponent<BoxCollider>().SetIsTrigger(true);
        centers.push_back(object.transform().Position());
    }
    return centers;
}

}  // namespace

TEST(Physics, RaycastReportsTheNearestHitWithPointNormalAndDistance) {
    Runtime runtime;
    ThreeBoxesAlongZ(runtime);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0.2f, 0.1f, 0}, {0, 0, 2}}, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider->sceneObject().Name(), "near");
    // Counted in lengths of the direction, which is 2 long, this would be 4.75; the distance is in
    // world units.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, 9.0f));
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit));
    // A zero direction leads nowhere and counts as a miss, not as an error.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, hit));
    // A ray that starts inside a collider does not report it.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "middle");
}

TEST(Physics, RaycastAllReportsEveryHitNearestFirst) {
    Runtime runtime;
    ThreeBoxesAlongZ(runtime);
    const auto hits = Physics::RaycastAll(kAlongZ);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].distance, 19.5f, 1e-3f);
    EXPECT_EQ(Names(Physics::RaycastAll(kAlongZ, 25.0f)), (std::vector<std::string>{"near", "middle"}));
    EXPECT_TRUE(Physics::RaycastAll(kAlongZ, 5.0f).empty());
}

TEST(Physics, QueriesSeeEachChildColliderOfABody) {
    Runtime runtime;
    Engine::RigidBody& body = AddBody(runtime, "body", {0, 0, 10});
    body.SetUseGravity(false);
    // The arm is on a child object with no body of its own, so it belongs to the parent's body,
    // yet only its own object gets layer 4.
    AddBox(runtime, "arm", {0, 0, 20}, glm::vec3(1.0f), &body.transform()).sceneObject().SetLayer(4);
    EXPECT_EQ(Names(Physics::RaycastAll(kAlongZ)), (std::vector<std::string>{"body", "arm"}));
    RaycastHit hit;
    // The mask leaves out the body's own box, which is nearer, and the hit names the arm: layers
    // are tested per collider, not per body.
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, Physics::Infinity, LayerMask::Of(4)));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "arm");
    EXPECT_EQ(SortedNames(Physics::OverlapBox({0, 0, 20}, {1, 1, 1})), std::vector<std::string>{"arm"});
}

TEST(Physics, LayerMasksSelectCollidersByTheirObjectsLayer) {
    Runtime runtime;
    const ThreeBoxes boxes = ThreeBoxesAlongZ(runtime);
    boxes.near.sceneObject().SetLayer(3);
    // 31 is the highest bit of a 32-bit mask, where a sign mistake would show. The far box keeps
    // the layer it was created with.
    boxes.middle.sceneObject().SetLayer(31);
    struct Case {
        LayerMask mask;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {LayerMask::Everything(), {"near", "middle", "far"}},
        {LayerMask::Of(3), {"near"}},
        {LayerMask::Of(31), {"middle"}},
        {LayerMask{~(1u << 3)}, {"middle", "far"}},
        {LayerMask{0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.value);
        EXPECT_EQ(Names(Physics::RaycastAll(kAlongZ, Physics::Infinity, c.mask)), c.hits);
        EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, kIdentity,
                                            Physics::Infinity, c.mask)),
                  c.hits);
        std::vector<std::string> sorted = c.hits;
        std::sort(sorted.begin(), sorted.end());
        // Centre 20 and half depth 15 span z from 5 to 35, so the mask alone decides which of the
        // three boxes are found.
        EXPECT_EQ(SortedNames(Physics::OverlapBox({0, 0, 20}, {1, 1, 15}, kIdentity, c.mask)), sorted);
        EXPECT_EQ(Physics::CheckBox({0, 0, 20}, {1, 1, 15}, kIdentity, c.mask), !c.hits.empty());
    }
}

TEST(Physics, TriggerOptionDecidesWhetherTriggersAreReported) {
    struct Case {
        bool global;
        QueryTriggerInteraction option;
        bool hitsTrigger;
    };
    // UseGlobal follows the flag, while Ignore and Collide must give the same answer under either
    // flag.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, true}, {false, QueryTriggerInteraction::UseGlobal, false},
        {true, QueryTriggerInteraction::Ignore, false},   {false, QueryTriggerInteraction::Ignore, false},
        {true, QueryTriggerInteraction::Collide, true},   {false, QueryTriggerInteraction::Collide, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.global) + " " + std::to_string(static_cast<int>(c.option)));
        Runtime runtime;
        // Checked inside the loop, since the case before may have set the flag to false: a new
        // Runtime must not inherit it.
        EXPECT_TRUE(Physics::QueriesHitTriggers());  // the default of every Runtime
        // The trigger stands in front of the solid box. When it is reported it comes first; when
        // it is ignored the query must go on to the solid one rather than miss.
        AddBox(runtime, "trigger", {0, 0, 10}).SetIsTrigger(true);
        AddBox(runtime, "solid", {0, 0, 20});
        Physics::SetQueriesHitTriggers(c.global);
        const std::string first = c.hitsTrigger ? "trigger" : "solid";
        const LayerMask all = LayerMask::Everything();

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, Physics::Infinity, all, c.option));
        EXPECT_EQ(hit.collider->sceneObject().Name(), first);
        ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, hit, kIdentity,
                                     Physics::Infinity, all, c.option));
        EXPECT_EQ(hit.collider->sceneObject().Name(), first);
        EXPECT_EQ(Physics::RaycastAll(kAlongZ, Physics::Infinity, all, c.option).size(),
                  c.hitsTrigger ? 2u : 1u);
        EXPECT_EQ(Physics::CheckBox({0, 0, 10}, {1, 1, 1}, kIdentity, all, c.option), c.hitsTrigger);
        EXPECT_EQ(Physics::OverlapBox({0, 0, 10}, {1, 1, 1}, kIdentity, all, c.option).size(),
                  c.hitsTrigger ? 1u : 0u);
    }
}

TEST(Physics, BoxCastReportsTheNearestHitAndSkipsWhatItStartsIn) {
    Runtime runtime;
    ThreeBoxesAlongZ(runtime);
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 3}, hit));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "near");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);  // the cast box's front face meets the near box
    // The distance is how far the cast box's centre travels, 9.5 - 0.5 = 9, while the point lies
    // on the target's face, so the two differ by the half depth.
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // This cast starts exactly on the near box, which is passed over, so the next one ahead is
    // reported.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 10}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->sceneObject().Name(), "middle");
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, kIdentity, 8.5f));
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, hit));
    // Off the axis the box misses, unless it is turned so that its long side reaches over.
    const glm::vec3 offAxis{2, 0, 0};
    // Unturned it spans x from 1.8 to 2.2, clear of the boxes' side at 0.5; turned, its half
    // length of 2 lies along x and it spans 0 to 4.
    EXPECT_FALSE(Physics::BoxCast(offAxis, {0.2f, 0.2f, 2.0f}, {0, 0, 1}, hit));
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(Physics::BoxCast(offAxis, {0.2f, 0.2f, 2.0f}, {0, 0, 1}, hit, turned));
}

TEST(Physics, BoxCastNonAllocStoresTheNearestHitsInTheCallersArray) {
    Runtime runtime;
    ThreeBoxesAlongZ(runtime);
    const glm::vec3 half{0.2f, 0.2f, 0.2f};
    std::array<RaycastHit, 2> two;
    // Three boxes lie in the way of two slots, and the nearest two must be kept. The far box was
    // created first, so filling the slots in order of creation would fail.
    ASSERT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, half, {0, 0, 1}, two), 2);
    EXPECT_EQ(Names({two.begin(), two.end()}), (std::vector<std::string>{"near", "middle"}));

    std::array<RaycastHit, 5> five;
    ASSERT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, half, {0, 0, 1}, five), 3);
    EXPECT_EQ(Names({five.begin(), five.begin() + 3}), (std::vector<std::string>{"near", "middle", "far"}));
    EXPECT_EQ(five[3].collider, nullptr);  // slots past the count are left alone

    // An array without room is a valid argument and gives 0, though there are boxes to hit.
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, half, {0, 0, 1}, std::span<RaycastHit>()), 0);
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 0}, half, {0, 0, 1}).size(), 3u);
}

TEST(Physics, OverlapBoxFindsEveryTouchingColliderOnce) {
    Runtime runtime;
    ThreeBoxesAlongZ(runtime);
    auto& ball = runtime.CreateObject("ball").AddComponent<Engine::SphereCollider>();
    // With its radius of 0.5 the ball starts at x = 2.5: the query that reaches x = 1 misses it,
    // the one that reaches x = 3 does not.
    ball.transform().SetPosition({3, 0, 20});

    EXPECT_EQ(SortedNames(Physics::OverlapBox({0, 0, 20}, {1, 1, 11})),
              (std::vector<std::string>{"far", "middle", "near"}));
    EXPECT_EQ(SortedNames(Physics::OverlapBox({0, 0, 20}, {3, 1, 1})),
              (std::vector<std::string>{"ball", "middle"}));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 15}, {1, 1, 1}).empty());
    EXPECT_FALSE(Physics::CheckBox({0, 0, 15}, {1, 1, 1}));
    // Turned a quarter about y, a box long along z reaches the ball and no box.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Unturned, the query spans x from 1.5 to 2.5 and z from 9.5 to 20.5, just reaching the ball
    // and staying beside the boxes. Turned, it spans z from 14.5 to 15.5 only, in the gap between
    // them.
    EXPECT_EQ(SortedNames(Physics::OverlapBox({2, 0, 15}, {0.5f, 0.5f, 5.5f})),
              std::vector<std::string>{"ball"});
    EXPECT_TRUE(Physics::OverlapBox({2, 0, 15}, {0.5f, 0.5f, 5.5f}, turned).empty());

    std::array<Collider*, 2> two{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 20}, {1, 1, 11}, two), 2);
    EXPECT_NE(two[0], two[1]);
    std::array<Collider*, 4> four{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 20}, {1, 1, 11}, four), 3);
    EXPECT_EQ(four[3], nullptr);
}

TEST(Physics, BoxQueriesMeetTurnedBoxesAtTheirExactEdgesAndCorners) {
    // Unit boxes turned so that an edge, or a corner, points along +x; the reach is worked by hand.
    const glm::quat edgeOn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // The right-hand turn comes first: about y it brings an edge to x = 0.707, with its ends at y
    // = 0.5 and -0.5. Turning about z by atan(0.5 / 0.707), which is atan(sqrt(0.5)) or about 35.3
    // degrees, then lays a corner on the x axis.
    const glm::quat cornerOn = glm::angleAxis(std::atan(std::sqrt(0.5f)), glm::vec3(0, 0, 1)) * edgeOn;
    // These are half diagonals of the unit box: sqrt(0.25 + 0.25), about 0.707, across a face for
    // the edge, and sqrt(3 * 0.25), about 0.866, through the middle for the corner.
    const float edgeReach = std::sqrt(0.5f);
    const float cornerReach = std::sqrt(0.75f);
    struct Case {
        const char* name;
        glm::quat target;
        float targetReach;
        glm::quat query;
        float queryReach;
    };
    const Case cases[] = {
        {"face on an edge", edgeOn, edgeReach, kIdentity, 0.5f},
        {"face on a corner", cornerOn, cornerReach, kIdentity, 0.5f},
        {"edge on an edge", edgeOn, edgeReach, edgeOn, edgeReach},
        {"corner on a corner", cornerOn, cornerReach, cornerOn, cornerReach},
    };
    const glm::vec3 half{0.5f};
    for (const bool onABody : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (onABody ? " of a body" : ""));
            Runtime runtime;
            BoxCollider& target = AddBox(runtime, "target", {0, 0, 0});
            target.transform().SetRotation(c.target);
            if (onABody)
                target.sceneObject().AddComponent<Engine::RigidBody>().SetIsKinematic(true);
            // The boxes just touch when their centres are this far apart: for a face on an edge,
            // 0.707 + 0.5 = 1.207.
            const float touching = c.targetReach + c.queryReach;
            // A centre 0.005 nearer than touching must count as an overlap and one 0.005 farther
            // must not, so a margin of more than that around the shapes would fail.
            for (const float depth : {0.005f, -0.005f}) {
                SCOPED_TRACE(depth);
                const glm::vec3 center{touching - depth, 0, 0};
                EXPECT_EQ(Physics::CheckBox(center, half, c.query), depth > 0);
                EXPECT_EQ(Physics::OverlapBox(center, half, c.query).size(), depth > 0 ? 1u : 0u);
            }
            RaycastHit hit;
            ASSERT_TRUE(Physics::BoxCast({3, 0, 0}, half, {-1, 0, 0}, hit, c.query));
            // The cast box's centre starts 3 away and stops at touching distance: for a face on an
            // edge, 3 - 1.207 = 1.793.
            EXPECT_NEAR(hit.distance, 3.0f - touching, 1e-5f);
            ASSERT_EQ(Physics::BoxCastAll({3, 0, 0}, half, {-1, 0, 0}, c.query).size(), 1u);
            EXPECT_NEAR(Physics::BoxCastAll({3, 0, 0}, half, {-1, 0, 0}, c.query)[0].distance,
                        3.0f - touching, 1e-5f);
        }
    }
}

TEST(Physics, BoxQueriesTellDeepOverlapsFromNearMisses) {
    // Two unit boxes, one turned about z and the other about x, whose edges cross at right angles: only the
    // axis across both edges parts them, every face's axis sees them overlap.
    const glm::quat aboutZ = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    const glm::quat aboutX = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    // Each turned box reaches sqrt(0.5) along y, so the edges meet with the centres 1.414 apart;
    // the first two cases set them 0.05 beyond and 0.05 within that.
    const float crossing = 2.0f * std::sqrt(0.5f);
    // At 0.0001 radians the edges are almost parallel, so their cross products are nearly zero and
    // give no reliable direction; such axes must not decide the answer either way.
    const glm::quat slightly = glm::angleAxis(1e-4f, glm::normalize(glm::vec3(1, 2, 3)));
    struct Case {
        const char* name;
        glm::quat target;
        // A full size, as AddBox takes it, while half below holds half extents, as the queries
        // take them.
        glm::vec3 targetSize;
        glm::vec3 center;
        glm::vec3 half;
        glm::quat query;
        bool touching;
    };
    const glm::vec3 unit{1.0f};
    const glm::vec3 half{0.5f};
    // In the two cases of one box inside another no faces cross, so the overlap must be found by
    // volume and not by surface.
    const Case cases[] = {
        {"edges apart", aboutZ, unit, {0, crossing + 0.05f, 0}, half, aboutX, false},
        {"edges into each other", aboutZ, unit, {0, crossing - 0.05f, 0}, half, aboutX, true},
        {"inside a large box", aboutZ, glm::vec3(10), {1, 1, 1}, glm::vec3(0.2f), aboutX, true},
        {"around a small box", aboutX, glm::vec3(0.1f), {0, 0, 0.1f}, glm::vec3(3), aboutZ, true},
        {"nearly parallel, in", slightly, unit, {0.9f, 0.3f, 0}, half, kIdentity, true},
        {"nearly parallel, apart", slightly, unit, {1.05f, 0.3f, 0}, half, kIdentity, false},
        {"parallel, in", kIdentity, unit, {0.9f, 0.3f, 0.2f}, half, kIdentity, true},
    };
    for (const bool onABody : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (onABody ? " of a body" : ""));
            Runtime runtime;
            BoxCollider& target = AddBox(runtime, "target", {0, 0, 0}, c.targetSize);
            target.transform().SetRotation(c.target);
            if (onABody)
                target.sceneObject().AddComponent<Engine::RigidBody>().SetIsKinematic(true);
            EXPECT_EQ(Physics::CheckBox(c.center, c.half, c.query), c.touching);
            EXPECT_EQ(Physics::OverlapBox(c.center, c.half, c.query).size(), c.touching ? 1u : 0u);
        }
    }
}

TEST(Physics, ATurnedQueryBoxMeetsASphereAtItsExactEdge) {
    Runtime runtime;
    runtime.CreateObject("ball").AddComponent<Engine::SphereCollider>();  // radius 0.5 at the origin
    const glm::quat edgeOn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const glm::vec3 half{0.5f};
    // An edge of the box, not a face, comes nearest to the sphere: 0.5 + 0.707 = 1.207.
    const float touching = 0.5f + std::sqrt(0.5f);
    EXPECT_TRUE(Physics::CheckBox({touching - 0.005f, 0, 0}, half, edgeOn));
    EXPECT_FALSE(Physics::CheckBox({touching + 0.005f, 0, 0}, half, edgeOn));
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({3, 0, 0}, half, {-1, 0, 0}, hit, edgeOn));
    EXPECT_NEAR(hit.distance, 3.0f - touching, 1e-5f);
}

TEST(Physics, QueriesSeeTransformsMovedInTheSameFrame) {
    Runtime runtime;
    BoxCollider& box = AddBox(runtime, "box", {0, 0, 10});
    box.transform().SetPosition({0, 0, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // At y = 5 the box spans 4.5 to 5.5 and is off the ray; the check after it shows that it moved
    // and did not vanish.
    box.transform().SetPosition({0, 5, 4});
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(Physics::CheckBox({0, 5, 4}, {0.1f, 0.1f, 0.1f}));
}

TEST(Physics, RepeatedQueriesAllocateNothing) {
    Runtime runtime;
    ThreeBoxesAlongZ(runtime);
    std::array<RaycastHit, 4> hits;
    std::array<Collider*, 4> colliders{};
    RaycastHit hit;
    const glm::vec3 half{0.2f, 0.2f, 0.2f};
    const auto queries = [&] {
        Physics::Raycast(kAlongZ, hit);
        Physics::BoxCast({0, 0, 0}, half, {0, 0, 1}, hit);
        Physics::BoxCastNonAlloc({0, 0, 0}, half, {0, 0, 1}, hits);
        Physics::CheckBox({0, 0, 20}, {1, 1, 11});
        Physics::OverlapBoxNonAlloc({0, 0, 20}, {1, 1, 11}, colliders);
    };
    // One round that is not counted lets storage that grows on first use reach its size; the ten
    // counted rounds repeat the same work.
    queries();

    Testing::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        queries();
    EXPECT_EQ(counter.Count(), 0u);
}

// Bullet makes the stack that a ray walks the broadphase with at the first ray; the world sizes it, and
// its own lists for what it was stocked for, before play.
TEST(Physics, TheFirstRayCastOfAWorldStockedForItsCollidersAllocatesNothing) {
    Runtime runtime;
    // The reservation has to come before the boxes, for the same kind and number as are then
    // added.
    Engine::PhysicsWorld::ReserveColliders(Engine::ColliderKind::Box, 3);
    ThreeBoxesAlongZ(runtime);
    RaycastHit hit;
    const Testing::AllocationCounter counter;
    EXPECT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(Physics, QueriesSeeCollidersMovedByAParentTwiceBetweenQueries) {
    Runtime runtime;
    Engine::Transform& holder = runtime.CreateObject("holder").transform();
    AddBox(runtime, "box", {0, 0, 10}, glm::vec3(1.0f), &holder);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    // The second move finds the box's pose already stale; it must still be synced before the next query.
    holder.SetPosition({0, 5, 0});
    holder.SetPosition({0, 9, 0});
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    EXPECT_TRUE(Physics::CheckBox({0, 9, 10}, {0.1f, 0.1f, 0.1f}));
    Engine::Transform& newParent = runtime.CreateObject("new parent").transform();
    newParent.SetPosition({0, -9, 0});
    // False keeps the holder's local position of (0, 9, 0), which under a parent at y = -9 puts
    // the box back on the ray at y = 0.
    holder.SetParent(&newParent, false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST(Physics, QueriesSeeAChildColliderMovedInsideItsBody) {
    Runtime runtime;
    Engine::RigidBody& body = AddBody(runtime, "body", {0, 20, 10});
    body.SetIsKinematic(true);
    // The body's own box stays small and at y = 20, so a later hit along z can come from the part
    // alone.
    body.sceneObject().GetComponent<BoxCollider>()->SetSize(glm::vec3(0.1f));
    BoxCollider& part = AddBox(runtime, "part", {0, 20, 10}, glm::vec3(1.0f), &body.transform());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
    // Only the part moves, from y = 20 to 20 - 20 = 0 in the world. The body's pose does not
    // change, so the query has to notice the child's move by itself.
    part.transform().SetLocalPosition({0, -20, 0});
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, &part);
}

// A collider's object switched off and on again, like a die won back, reuses the physics world's record
// of a collider that left: once warm, the switch allocates nothing, and queries see the collider again.
TEST(Physics, ACollidersObjectSwitchedOffAndOnAgainAllocatesNothing) {
    Runtime runtime;
    const ThreeBoxes boxes = ThreeBoxesAlongZ(runtime);
    Engine::SceneObject& near = boxes.near.sceneObject();
    RaycastHit hit;
    const auto switchOffAndOn = [&] {
        near.SetActive(false);
        // A ray after each switch makes the physics world meet both states, rather than seeing the
        // object only once it is back on.
        Physics::Raycast(kAlongZ, hit);
        near.SetActive(true);
        Physics::Raycast(kAlongZ, hit);
    };
    switchOffAndOn();

    Testing::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        switchOffAndOn();
    EXPECT_EQ(counter.Count(), 0u);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, &boxes.near);
}

// The nearest-hit query skips shapes it can tell the ray misses; it must still report exactly the hit
// that ray-testing every collider finds first, also for rays that graze edges, corners and caps.
TEST(Physics, RaycastReportsTheFirstOfEveryHit) {
    Runtime runtime;
    Engine::SeededRandom random(11);
    const std::vector<glm::vec3> centers = CrowdedField(runtime, random);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        const glm::vec3 origin = RandomPoint(random, 12.0f);
        // 600 rays over 126 centres aim at each one four or five times, up to 1.5 off on each
        // axis, so that some graze a shape or miss it.
        const glm::vec3 target = centers[i % centers.size()] + RandomPoint(random, 1.5f);
        const Engine::Ray ray{origin, target - origin};
        // Odd rays are cut short, so that the limit is tested along with the search for the
        // nearest hit.
        const float maxDistance = i % 2 == 0 ? Physics::Infinity : Between(random, 1, 20);
        SCOPED_TRACE(i);
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, maxDistance);
        const std::vector<RaycastHit> all = Physics::RaycastAll(ray, maxDistance);
        ASSERT_EQ(found, !all.empty());
        if (!found)
            continue;
        ++hits;
        EXPECT_EQ(hit.collider, all.front().collider);
        // Compared without a tolerance: skipping shapes may save work but must not change the
        // reported numbers at all.
        EXPECT_EQ(hit.distance, all.front().distance);
        EXPECT_EQ(hit.point, all.front().point);
        EXPECT_EQ(hit.normal, all.front().normal);
    }
    // With too few hits the loop could pass by comparing little more than misses.
    EXPECT_GT(hits, 200);
}
