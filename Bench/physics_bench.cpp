/*
 * Times ray casts and box overlaps against a field of static boxes, and whole physics steps of a
 * crate pile. A Field owns the runtime, the boxes and the prepared queries, and the timed loops
 * walk those queries round and round. The brute-force versions loop over the colliders of the
 * current physics world themselves and are compared with the engine's answers before they are
 * timed; a mismatch skips the benchmark. They reach the world through PhysicsWorld::Current(), so
 * they expect a Field to be alive while they run.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/SeededRandom.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/ColliderState.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

namespace {

constexpr int kQueries = 256;
// The longest way through the field fits: from an origin at (60, 60, 60) to the far corner at
// (-50, -50, -50) is 110 * sqrt(3), about 191 m.
constexpr float kRayLength = 200.0f;  // crosses the whole field
// Half extents, so the query box is 4 m on a side.
const glm::vec3 kOverlapHalf{2.0f};

// Maps a draw linearly onto the range: a draw of 0.25 between 0.5 and 2 gives 0.5 + 0.25 * 1.5 =
// 0.875.
float Between(Engine::SeededRandom& random, float low, float high) {
    return low + static_cast<float>(random.NextDouble()) * (high - low);
}

glm::vec3 RandomPoint(Engine::SeededRandom& random, float extent) {
    // A braced list is evaluated left to right, so x, y and z take consecutive draws in that
    // order.
    return {Between(random, -extent, extent), Between(random, -extent, extent),
            Between(random, -extent, extent)};
}

glm::quat RandomRotation(Engine::SeededRandom& random) {
    return glm::normalize(glm::quat(Between(random, -1.0f, 1.0f), Between(random, -1.0f, 1.0f),
                                    Between(random, -1.0f, 1.0f), Between(random, -1.0f, 1.0f)));
}

// `count` static boxes of 0.5 to 2 m, turned every which way, in a 100 m cube; and the queries to run.
struct Field {
    // The seed is fixed, so fields with the same count get the same draws. Boxes and queries share
    // one random stream and the boxes draw first, so another count also changes the rays and
    // centers.
    explicit Field(int count) : random(7) {
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject& object = runtime.CreateObject("box");
            object.transform().SetPositionAndRotation(RandomPoint(random, 50.0f), RandomRotation(random));
            auto& box = object.AddComponent<Engine::BoxCollider>();
            box.SetSize(
                {Between(random, 0.5f, 2.0f), Between(random, 0.5f, 2.0f), Between(random, 0.5f, 2.0f)});
        }
        for (int i = 0; i < kQueries; ++i) {
            // Origins reach 10 m past the box centers on each side, so some rays start outside the
            // field. The direction has to be a unit vector, since BruteForceRay finds the ray's
            // end as origin + direction * 200.
            rays.push_back({RandomPoint(random, 60.0f), glm::normalize(RandomPoint(random, 1.0f))});
            centers.push_back(RandomPoint(random, 50.0f));
        }
        // The brute-force loops read the world's collider list without syncing it, so this comes
        // after the last box is in place and before the first query.
        world().Sync();
    }

    // Between queries of the "moved" runs: one transform that no collider depends on changes, as a
    // game moves something every frame.
    void MoveUnrelated() {
        // Alternating between x = 1 and x = 0 makes every call a real change of position; setting
        // the same value each time would not.
        flip = !flip;
        unrelated.SetLocalPosition({flip ? 1.0f : 0.0f, 0.0f, 0.0f});
    }

    static Engine::PhysicsWorld& world() { return Engine::PhysicsWorld::Current(); }

    // Must stay declared before unrelated, whose initialiser creates an object in this runtime,
    // because members are built in declaration order.
    Engine::Runtime runtime;
    Engine::SeededRandom random;
    std::vector<Engine::Ray> rays;
    std::vector<glm::vec3> centers;
    Engine::Transform& unrelated = runtime.CreateObject("unrelated").transform();
    bool flip = false;
};

// What the world would cost without a broadphase: Bullet's narrow phase on every collider.
const Engine::Collider* BruteForceRay(const Engine::Ray& ray, bool aabbFirst) {
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Current();
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    const glm::vec3 end = ray.origin + ray.direction * kRayLength;
    const btVector3 to(end.x, end.y, end.z);
    const btVector3 direction = (to - from).normalized();
    // Inputs for Bullet's slab test of a ray against a bounding box. An axis the ray does not move
    // along gets a huge inverse instead of a division by zero, and the signs pick which bound the
    // ray meets first on each axis.
    const btVector3 inverse(direction[0] == 0 ? BT_LARGE_FLOAT : 1 / direction[0],
                            direction[1] == 0 ? BT_LARGE_FLOAT : 1 / direction[1],
                            direction[2] == 0 ? BT_LARGE_FLOAT : 1 / direction[2]);
    const unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    const btScalar length = (to - from).length();
    btTransform fromTransform, toTransform;
    fromTransform.setIdentity();
    fromTransform.setOrigin(from);
    toTransform.setIdentity();
    toTransform.setOrigin(to);

    // One callback serves all colliders. Its closest hit fraction starts at 1, the ray's end, and
    // shrinks with each nearer hit: a hit 50 m along the 200 m ray makes it 0.25.
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    const Engine::Collider* nearest = nullptr;
    for (std::size_t i = 0; i < world.ColliderCount(); ++i) {
        const Engine::ColliderState& state = world.ColliderAt(i);
        const btCollisionObject* object = state.object.get();
        if (aabbFirst) {
            // Relies on each collider having a broadphase proxy. The bounds enclose the shape, so
            // a ray that misses them between 0 and length cannot hit the collider.
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar lambda = 0;
            if (!btRayAabb2(from, inverse, signs, bounds, lambda, 0, length))
                continue;
        }
        // The callback does not say which engine collider was hit, so a drop in the fraction
        // across this one test marks the collider as the nearest so far. The comparison is strict:
        // at equal distance the earlier collider stays.
        const btScalar before = callback.m_closestHitFraction;
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), callback);
        if (callback.m_closestHitFraction < before)
            nearest = state.collider;
    }
    return nearest;
}

struct PairCounter : btCollisionWorld::ContactResultCallback {
    // Called once per contact point, possibly several times for a pair. A positive distance is a
    // gap, so only 0 or less counts as touching, and once set the flag stays set.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touching = touching || point.getDistance() <= 0;
        return 0;
    }
    bool touching = false;
};

int BruteForceOverlap(const glm::vec3& center, std::span<Engine::Collider*> results, bool aabbFirst) {
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Current();
    // Exact boxes on both sides, as the world's box queries see them.
    btBoxShape box(btVector3(kOverlapHalf.x, kOverlapHalf.y, kOverlapHalf.z));
    // btBoxShape keeps its outer size when the margin changes, so the box still measures
    // kOverlapHalf, now with sharp edges.
    box.setMargin(0.0f);
    btCollisionObject query;
    query.setCollisionShape(&box);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(btVector3(center.x, center.y, center.z));
    query.setWorldTransform(pose);
    btVector3 low, high;
    box.getAabb(pose, low, high);
    std::size_t count = 0;
    // Stops once results is full, so the return value never exceeds the span's size.
    for (std::size_t i = 0; i < world.ColliderCount() && count < results.size(); ++i) {
        const Engine::ColliderState& state = world.ColliderAt(i);
        btCollisionObject* object = state.object.get();
        if (aabbFirst) {
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
                continue;
        }
        // The cast is unchecked, so every collider in the world must be a box, as in Field. A copy
        // of the shape is given the zero margin, which leaves the world's own shape as it was.
        btBoxShape exact(static_cast<const btBoxShape*>(state.shape.get())->getHalfExtentsWithMargin());
        exact.setMargin(0.0f);
        // Neither this object nor the query is added to the world; contactPairTest runs the narrow
        // phase on the two directly. The shape must outlive the test, as the object only points to
        // it.
        btCollisionObject piece;
        piece.setCollisionShape(&exact);
        piece.setWorldTransform(object->getWorldTransform());
        PairCounter counter;
        world.Bullet().contactPairTest(&query, &piece, counter);
        if (counter.touching)
            results[count++] = state.collider;
    }
    return static_cast<int>(count);
}

// range(1): 1 moves an unrelated transform before every query.
void RaycastWithBroadphase(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const bool move = state.range(1) != 0;
    Engine::RaycastHit hit;
    std::size_t next = 0;
    for (auto _ : state) {
        // The move is inside the timed loop, so its own cost is part of the result.
        if (move)
            field.MoveUnrelated();
        benchmark::DoNotOptimize(Engine::Physics::Raycast(field.rays[next], hit, kRayLength));
        next = (next + 1) % kQueries;
    }
}

void RaycastBruteForce(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    // Checks all the rays before timing, with the exact test alone whatever range(1) says. The
    // collider in hit is read only when something was found; a miss counts as null, which is what
    // BruteForceRay returns for it.
    for (int i = 0; i < kQueries; ++i) {
        Engine::RaycastHit hit;
        const bool found = Engine::Physics::Raycast(field.rays[i], hit, kRayLength);
        if (BruteForceRay(field.rays[i], false) != (found ? hit.collider : nullptr)) {
            state.SkipWithError("the brute-force loop disagrees with the world");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BruteForceRay(field.rays[next], state.range(1) != 0));
        next = (next + 1) % kQueries;
    }
}

void OverlapWithBroadphase(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    const bool move = state.range(1) != 0;
    // Room to spare: 10,000 centers in a 100 m cube are 0.01 per cubic metre, so the 64 cubic
    // metres of a query box hold 0.64 of them on average, plus the boxes that reach in from
    // outside.
    std::array<Engine::Collider*, 64> results{};
    std::size_t next = 0;
    for (auto _ : state) {
        if (move)
            field.MoveUnrelated();
        benchmark::DoNotOptimize(
            Engine::Physics::OverlapBoxNonAlloc(field.centers[next], kOverlapHalf, results));
        next = (next + 1) % kQueries;
    }
}

void OverlapBruteForce(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::array<Engine::Collider*, 64> results{};
    for (int i = 0; i < kQueries; ++i) {
        // Compares only the numbers of colliders found; both calls write into the same array.
        if (BruteForceOverlap(field.centers[i], results, false) !=
            Engine::Physics::OverlapBoxNonAlloc(field.centers[i], kOverlapHalf, results)) {
            state.SkipWithError("the brute-force loop disagrees with the world");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BruteForceOverlap(field.centers[next], results, state.range(1) != 0));
        next = (next + 1) % kQueries;
    }
}

// One physics step of `count` unit boxes piled on a ground box. With every body woken before each
// step, as in a busy scene, or with the pile settled and gone to sleep.
void PhysicsStep(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    const bool awake = state.range(1) != 0;
    Engine::SceneObject& ground = runtime.CreateObject("ground");
    // With a height of 1, this puts the top of the ground at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({40, 1, 40});
    std::vector<Engine::RigidBody*> bodies;
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject& object = runtime.CreateObject("crate");
        // Layers of 10 by 10 crates, 1.5 m apart, each layer 1.1 m above the last, so that crates
        // start without touching. Crate 123 is in column 3, row 2, layer 1: x = 3 * 1.5 - 7 =
        // -2.5, y = 1.6, z = 2 * 1.5 - 7 = -4.
        object.transform().SetPosition(
            {(i % 10) * 1.5f - 7.0f, 0.5f + (i / 100) * 1.1f, ((i / 10) % 10) * 1.5f - 7.0f});
        object.AddComponent<Engine::BoxCollider>();
        bodies.push_back(&object.AddComponent<Engine::RigidBody>());
    }
    // Lets the crates drop and settle before timing starts.
    for (int i = 0; i < 500; ++i)
        runtime.Tick(runtime.FixedDeltaTime());
    for (auto _ : state) {
        if (awake) {
            for (Engine::RigidBody* body : bodies)
                body->WakeUp();
        }
        runtime.Tick(runtime.FixedDeltaTime());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

// The world at rest and right after an unrelated move, against brute force with and without the bounding
// box test first (without it only at 1,000: at 10,000 it takes milliseconds per query).
BENCHMARK(RaycastWithBroadphase)->ArgNames({"colliders", "moved"})->ArgsProduct({{1000, 10000}, {0, 1}});
BENCHMARK(RaycastBruteForce)
    ->ArgNames({"colliders", "aabbFirst"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1});
BENCHMARK(OverlapWithBroadphase)->ArgNames({"colliders", "moved"})->ArgsProduct({{1000, 10000}, {0, 1}});
BENCHMARK(OverlapBruteForce)
    ->ArgNames({"colliders", "aabbFirst"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1});
// Both runs pile up 200 crates, two full layers, and differ only in whether the bodies are woken.
BENCHMARK(PhysicsStep)->ArgNames({"bodies", "awake"})->Args({200, 1})->Args({200, 0});
