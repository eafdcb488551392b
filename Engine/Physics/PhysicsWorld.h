#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BulletPool.h"
#include "Engine/Physics/ColliderShape.h"
#include "Engine/Physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btCollisionObject;

namespace Engine {

class Collider;
class PoseWatch;
class RigidBody;
struct ColliderState;
struct BodyState;

// One Runtime's Bullet world, stepped once per fixed physics step. Colliders and bodies join it when they
// are enabled on active objects and leave when disabled or destroyed. Before a step or a query it brings
// Bullet up to date with the transforms that changed since it last looked (each collider and body watches
// its transform), so an unchanged world costs nothing; after a step it writes
// the poses of simulated bodies that moved. Game code uses the Physics queries and the components.
class PhysicsWorld final : public RuntimeService, public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current Runtime's world; the first call adds it to the Runtime's physics phase.
    static PhysicsWorld& Current();

    // Sets aside what `count` more colliders of `kind`, or more bodies, take when they join the current
    // Runtime's world: Bullet's memory for them and room in the lists. A template that holds them calls it
    // when it loads, so that building a copy in play takes nothing from the heap.
    static void ReserveColliders(ColliderKind kind, std::size_t count);
    static void ReserveBodies(std::size_t count);

    void Step(float deltaTime) override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider's trigger flag or shape changed.
    void Changed(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    // Mass, kinematic, collision, gravity or drag settings changed.
    void Changed(RigidBody& body);

    // Applies the transform changes made since the last look. Queries call it first.
    void Sync();

    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }
    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(const glm::vec3& value);

    btDiscreteDynamicsWorld& Bullet();
    std::size_t ColliderCount() const { return colliders.size(); }
    ColliderState& ColliderAt(std::size_t index) { return *colliders[index]; }
    // A fresh number for a query, for ColliderState::queryStamp.
    std::uint64_t NextQueryStamp() { return ++queryStamps; }
    // Reused by queries that sort their hits before copying them into a caller's array.
    std::vector<RaycastHit>& HitScratch() { return hitScratch; }
    // An object whose bounds a ray enters, and how far along the ray it enters them.
    struct RayCandidate {
        float entry;
        const btCollisionObject* object;
    };
    // Reused by nearest-hit ray queries.
    std::vector<RayCandidate>& RayScratch() { return rayScratch; }

private:
    class SteppedWorld;

    // No simulated body is awake, so a step would move nothing (kinematic bodies follow their transforms).
    bool Settled() const;
    void StepSettled(float deltaTime);
    BodyState* FindBody(const Collider& collider) const;
    void Place(ColliderState& state, BodyState* body);
    void Unplace(ColliderState& state);
    void AddStandalone(ColliderState& state);
    void RebuildBody(BodyState& body);
    void Readd(BodyState& body);
    void SyncBody(BodyState& body);
    void SyncStandalone(ColliderState& state);
    void WriteBack();
    // Adds what one more collider or body takes to what the loaded templates take together, and stocks
    // Bullet's memory and the lists' room for all of it.
    void Plan(const BulletPool::BlockCounts& blocks, std::size_t colliderCount, std::size_t bodyCount);

    BulletPool::User poolUser;  // first, so that it goes after every Bullet object of this world
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SteppedWorld> world;
    std::unique_ptr<btEmptyShape> emptyShape;  // the shape of a body without solid colliders
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<BodyState*> moved;  // reused by WriteBack
    std::vector<RaycastHit> hitScratch;
    std::vector<RayCandidate> rayScratch;
    // Watches of colliders and bodies whose transform changed (or shape, for colliders) since the last sync.
    std::vector<PoseWatch*> changedColliders;
    std::vector<PoseWatch*> changedBodies;
    BulletPool::BlockCounts stocked{};  // what the loaded templates' colliders and bodies take together
    std::size_t plannedColliders = 0;
    std::size_t plannedBodies = 0;
    std::uint64_t queryStamps = 0;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float fixedStep = 0.02f;  // seconds; drag is converted to Bullet's damping for this step
    bool queriesHitTriggers = true;
    bool inPhysicsPhase = false;  // added to the Runtime's physics phase, which it never leaves
};

}  // namespace Engine
