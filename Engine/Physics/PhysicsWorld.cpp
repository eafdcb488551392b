#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btQuickprof.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Core/SameBits.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BodyState.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ColliderState.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {
namespace {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

// Broadphase groups: which kinds of object may touch. Queries filter on their own and ignore these.
constexpr int SimulatedGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int TriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int NoContactGroup = btBroadphaseProxy::CharacterFilter << 1;

constexpr float MinimumMass = 1e-7f;
constexpr float MinimumExtent = 1e-4f;
constexpr btScalar DefaultMargin = 0.04f;

// The distribution's Bullet is built with its profiler on: every internal zone (dozens per step) would
// otherwise look up a node of its timing tree and read the clock twice.
void EnterProfileZone(const char*) {}
void LeaveProfileZone() {}

void ConfigureBullet() {
    static const bool configured = [] {
        // Through the C++ allocator, so that allocation counts and tools see Bullet's memory too.
        btAlignedAllocSetCustom(&BulletPool::Allocate, &BulletPool::Free);
        btSetCustomEnterProfileZoneFunc(&EnterProfileZone);
        btSetCustomLeaveProfileZoneFunc(&LeaveProfileZone);
        return true;
    }();
    (void)configured;
}

// Bullet's damping removes a fraction of the velocity per second: (1 - d)^dt. Chosen so that one step
// of dt scales the velocity by 1 / (1 + drag × dt).
btScalar DampingFor(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f)
        return 0.0f;
    return 1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
}

// Keeps a shape's collision margin inside small shapes.
btScalar MarginFor(btScalar smallestHalfExtent) {
    return std::min(DefaultMargin, smallestHalfExtent * 0.25f);
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& worldScale) {
    const glm::vec3 scaled = shape.ScaledHalfExtents(worldScale);
    std::unique_ptr<btConvexInternalShape> built;
    switch (shape.kind) {
        case ColliderKind::Box: {
            const glm::vec3 half = glm::max(scaled, glm::vec3(MinimumExtent));
            built = std::make_unique<btBoxShape>(ToBullet(half));
            built->setMargin(MarginFor(std::min({half.x, half.y, half.z})));
            break;
        }
        case ColliderKind::Sphere:
            built = std::make_unique<btSphereShape>(std::max(scaled.x, MinimumExtent));
            break;
        case ColliderKind::Capsule: {
            const int axis = shape.CapsuleAxis();
            const float radius = std::max(scaled[(axis + 1) % 3], MinimumExtent);
            const float cylinder = std::max(2.0f * scaled[axis] - 2.0f * radius, 0.0f);
            if (axis == 0) {
                built = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 2) {
                built = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                built = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
    }
    return built;
}

struct WorldPose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Where a collider's shape sits in the world: its centre through the full transform, the object's
// world rotation, and the object's world scale for the shape's size.
WorldPose PoseOf(const Collider& collider, const ColliderShape& shape) {
    const Transform& transform = collider.transform();
    const glm::vec3 position =
        shape.center == glm::vec3(0.0f) ? transform.Position() : transform.TransformPoint(shape.center);
    return {position, transform.Rotation(), transform.LossyScale()};
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* walk = transform.Parent(); walk; walk = walk->Parent())
        ++depth;
    return depth;
}

bool Rebuilt(ColliderState& state, const ColliderShape& shape, const glm::vec3& scale) {
    if (state.shape && shape == state.builtShape && scale == state.builtScale)
        return false;
    state.shape = BuildShape(shape, scale);
    state.shape->setUserPointer(&state);
    state.builtShape = shape;
    state.builtScale = scale;
    return true;
}

// Touches that each body is given room for in the working arrays of a step: a few others (manifolds),
// each with Bullet's most points.
constexpr int ManifoldsPerBody = 4;
constexpr int PointsPerManifold = 4;
// Lists of pointers that a step fills and that grow by doubling, a new block before the old one goes:
// Bullet's islands' bodies and manifolds, and the solver's share of each.
constexpr std::size_t SteppedPointerLists = 4;

// The dispatcher and the solver keep their working arrays from step to step and grow them when a step needs
// more; these size them before play instead.
class ReservedDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }
};

class ReservedSolver final : public btSequentialImpulseConstraintSolver {
public:
    void Reserve(int bodies, int points) {
        m_tmpSolverBodyPool.reserve(bodies + 1);
        m_tmpSolverContactConstraintPool.reserve(points);
        m_tmpSolverContactFrictionConstraintPool.reserve(points);
        m_orderTmpConstraintPool.reserve(2 * points);
        m_orderFrictionConstraintPool.reserve(points);
    }
};

// Counts `count` of Bullet's objects of `size` bytes. Bullet asks for room to align each and to keep where
// its block starts.
void CountBullet(BulletPool::BlockCounts& blocks, std::size_t size, std::size_t count = 1) {
    constexpr std::size_t Alignment = 16;
    BulletPool::Count(blocks, size + sizeof(void*) + (Alignment - 1), count);
}

std::size_t ShapeSize(ColliderKind kind) {
    switch (kind) {
        case ColliderKind::Box:
            return sizeof(btBoxShape);
        case ColliderKind::Sphere:
            return sizeof(btSphereShape);
        case ColliderKind::Capsule:
            return sizeof(btCapsuleShape);
    }
    return sizeof(btBoxShape);
}

// What `count` copies of something that takes `blocks` take.
BulletPool::BlockCounts Times(BulletPool::BlockCounts blocks, std::size_t count) {
    for (std::size_t& blocksOfClass : blocks)
        blocksOfClass *= count;
    return blocks;
}

// An object's proxy in the broadphase and its tree nodes: a leaf, and the branch that joins it to the tree.
void CountBroadphaseEntry(BulletPool::BlockCounts& blocks) {
    CountBullet(blocks, sizeof(btDbvtProxy));
    CountBullet(blocks, sizeof(btDbvtNode), 2);
}

template <class State>
void SwapRemove(std::vector<std::unique_ptr<State>>& list, State& state) {
    const std::size_t slot = state.slot;
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

}  // namespace

// Bullet's world without the work that can change nothing here. No body has continuous collision detection,
// so no predictive contact is ever made, nor a motion state to bring up to date. A kinematic body moves only
// by its transform: one whose bounds were worked out from its present pose and shape is handed them again,
// and one that stood still with the velocities that gave keeps them; the broadphase sees the same calls and
// every body the same bits.
class PhysicsWorld::SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject& object = *m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object.isActive())
                continue;
            const auto* state = static_cast<const BodyState*>(object.getUserPointer());
            if (state && state->boundsCurrent && object.isKinematicObject()) {
                btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
                const btVector3 low = proxy.m_aabbMin;
                const btVector3 high = proxy.m_aabbMax;
                m_broadphasePairCache->setAabb(&proxy, low, high, m_dispatcher1);
            } else {
                UpdateBounds(object);
            }
        }
    }

    // Bullet's updateSingleAabb, noting that a body's bounds are now current.
    void UpdateBounds(btCollisionObject& object) {
        updateSingleAabb(&object);
        if (auto* state = static_cast<BodyState*>(object.getUserPointer()))
            state->boundsCurrent = true;
    }

    void SaveKinematicStates(btScalar step) { saveKinematicState(step); }

    void Reserve(int objects, int bodies) {
        m_collisionObjects.reserve(objects);
        m_nonStaticRigidBodies.reserve(bodies);
    }

    // No body has a motion state: the physics world writes simulated poses back itself.
    void synchronizeMotionStates() override {}

protected:
    // Bullet's own walks every collision object, as a body's kinematic flag might have been switched after
    // it joined; the physics world re-adds a body whose flags change, so its bodies are enough.
    void saveKinematicState(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* rigid = m_nonStaticRigidBodies[i];
            if (rigid->getActivationState() == ISLAND_SLEEPING || !rigid->isKinematicObject())
                continue;
            if (auto* state = static_cast<BodyState*>(rigid->getUserPointer())) {
                SaveKinematicState(*state, step);
            } else {
                rigid->saveKinematicState(step);
            }
        }
    }

    // Bullet's own also works out each awake body's next pose, which only a body with continuous collision
    // detection uses.
    void createPredictiveContacts(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0.0f) {
                btDiscreteDynamicsWorld::createPredictiveContacts(step);
                return;
            }
        }
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
    }

private:
    // Bullet's saveKinematicState works the velocities out from the pose at the last step to the present one
    // and keeps the present pose for the next. A body that stood still at the last step too, with the
    // velocities that gave and nothing changed since, would get exactly what it has: it is left alone.
    static void SaveKinematicState(BodyState& state, btScalar step) {
        btRigidBody& rigid = *state.rigid;
        BodyState::KinematicRest& rest = state.rest;
        const btTransform& pose = rigid.getWorldTransform();
        if (rigid.getMotionState())
            rest.known = false;
        if (rest.known && SameBits(rest.step, step) && SameBits(pose, rest.pose) &&
            SameBits(rigid.getInterpolationWorldTransform(), rest.pose) &&
            SameBits(rigid.getLinearVelocity(), rest.linear) &&
            SameBits(rigid.getInterpolationLinearVelocity(), rest.linear) &&
            SameBits(rigid.getAngularVelocity(), rest.angular) &&
            SameBits(rigid.getInterpolationAngularVelocity(), rest.angular))
            return;
        const bool still = !rigid.getMotionState() && SameBits(rigid.getInterpolationWorldTransform(), pose);
        rigid.saveKinematicState(step);
        rest.known = still;
        if (still) {
            rest.pose = pose;
            rest.linear = rigid.getLinearVelocity();
            rest.angular = rigid.getAngularVelocity();
            rest.step = step;
        }
    }
};

PhysicsWorld::PhysicsWorld() {
    ConfigureBullet();
    if (Runtime* runtime = Runtime::TryCurrent())
        fixedStep = runtime->FixedDeltaTime();
    // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, megabytes written when
    // a world is made; a scene here touches a few dozen, and a pool that runs out falls back to the
    // allocator.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<ReservedDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<ReservedSolver>();
    world =
        std::make_unique<SteppedWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    world->setGravity(ToBullet(gravity));
    // Static colliders are moved by hand (SyncStandalone), so Bullet need only refresh active objects.
    world->setForceUpdateAllAabbs(false);
    emptyShape = std::make_unique<btEmptyShape>();
    // The stacks that the broadphase's trees are walked with, which Bullet makes at their first use: the
    // pair search's is kept by each tree, the rays' by the broadphase.
    for (btDbvt& tree : broadphase->m_sets)
        tree.m_stkStack.reserve(btDbvt::DOUBLE_STACKSIZE);
    for (int i = 0; i < broadphase->m_rayTestStacks.size(); ++i)
        broadphase->m_rayTestStacks[i].reserve(btDbvt::DOUBLE_STACKSIZE);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: every component left when the Runtime destroyed its objects.
    for (auto& body : bodies) {
        body->body->transform().RemoveWatch(*body);
        world->removeRigidBody(body->rigid.get());
    }
    for (auto& state : colliders) {
        state->collider->transform().RemoveWatch(*state);
        if (state->object)
            world->removeCollisionObject(state->object.get());
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() {
    return *world;
}

PhysicsWorld& PhysicsWorld::Current() {
    Runtime& runtime = Runtime::Current();
    PhysicsWorld& physics = runtime.Service<PhysicsWorld>();
    // Once: every query and component change comes here, and the phase's list is searched to add.
    if (!physics.inPhysicsPhase) {
        runtime.AddSystem(FramePhase::Physics, physics);
        physics.inPhysicsPhase = true;
    }
    return physics;
}

void PhysicsWorld::ReserveColliders(ColliderKind kind, std::size_t count) {
    BulletPool::BlockCounts blocks{};
    CountBullet(blocks, ShapeSize(kind));
    CountBullet(blocks, sizeof(btCollisionObject));
    CountBroadphaseEntry(blocks);
    Runtime::Current().Service<PhysicsWorld>().Plan(Times(blocks, count), count, 0);
}

void PhysicsWorld::ReserveBodies(std::size_t count) {
    BulletPool::BlockCounts blocks{};
    CountBullet(blocks, sizeof(btRigidBody));
    // The compound of its colliders (one each time it is rebuilt) and its list of one child.
    CountBullet(blocks, sizeof(btCompoundShape), 2);
    CountBullet(blocks, sizeof(btCompoundShapeChild));
    CountBroadphaseEntry(blocks);
    // Each pair with its compound keeps a list of the child's pair and one of its manifolds.
    CountBullet(blocks, sizeof(void*), 2 * ManifoldsPerBody);
    Runtime::Current().Service<PhysicsWorld>().Plan(Times(blocks, count), 0, count);
}

void PhysicsWorld::Plan(const BulletPool::BlockCounts& blocks, std::size_t colliderCount,
                        std::size_t bodyCount) {
    for (std::size_t sizeClass = 0; sizeClass < blocks.size(); ++sizeClass)
        stocked[sizeClass] += blocks[sizeClass];
    plannedColliders += colliderCount;
    plannedBodies += bodyCount;
    // In powers of two, so that the lists are made again only now and then as template after template loads.
    const std::size_t colliderRoom = std::bit_ceil(colliders.size() + plannedColliders);
    const std::size_t bodyRoom = std::bit_ceil(bodies.size() + plannedBodies);
    BulletPool::BlockCounts wanted = stocked;
    for (std::size_t room = 1; room / 2 < colliderRoom + bodyRoom; room *= 2)
        CountBullet(wanted, room * sizeof(void*), SteppedPointerLists);
    BulletPool::Stock(wanted);
    colliders.reserve(colliderRoom);
    changedColliders.reserve(colliderRoom);
    bodies.reserve(bodyRoom);
    changedBodies.reserve(bodyRoom);
    moved.reserve(bodyRoom);
    // A query may meet every collider.
    hitScratch.reserve(colliderRoom);
    rayScratch.reserve(colliderRoom + bodyRoom);
    const int objects = static_cast<int>(colliderRoom + bodyRoom);
    const int manifolds = static_cast<int>(bodyRoom) * ManifoldsPerBody;
    world->Reserve(objects, static_cast<int>(bodyRoom));
    static_cast<ReservedDispatcher&>(*dispatcher).Reserve(manifolds);
    static_cast<ReservedSolver&>(*solver).Reserve(objects, manifolds * PointsPerManifold);
    // Reset at the start of every step, so that sizing it now changes nothing that a step reads.
    btUnionFind& islands = world->getSimulationIslandManager()->getUnionFind();
    if (islands.getNumElements() < objects)
        islands.reset(objects);
}

void PhysicsWorld::Step(float deltaTime) {
    Sync();
    if (Settled() && !btFuzzyZero(deltaTime)) {
        StepSettled(deltaTime);
    } else {
        world->stepSimulation(deltaTime, 0, deltaTime);
    }
    WriteBack();
}

bool PhysicsWorld::Settled() const {
    bool simulated = false;
    bool touchingKinematic = false;
    for (const auto& state : bodies) {
        const btRigidBody& rigid = *state->rigid;
        if (rigid.isKinematicObject()) {
            touchingKinematic = touchingKinematic || state->body->detectCollisions;
            continue;
        }
        if (rigid.isActive())
            return false;
        simulated = true;
    }
    // An awake kinematic body that can touch a sleeping one would wake it.
    return !(simulated && touchingKinematic);
}

// What a full step does to a world in which nothing simulated is awake: no pair needs a narrow phase, no
// island is solved, nothing integrates. Bullet's broadphase (its trees and pair order, which later steps
// depend on) and the kinematic bodies' velocities still advance as a full step would advance them.
void PhysicsWorld::StepSettled(float deltaTime) {
    world->SaveKinematicStates(deltaTime);
    world->updateAabbs();
    world->computeOverlappingPairs();
    for (const auto& state : bodies) {
        btRigidBody& rigid = *state->rigid;
        if (rigid.getActivationState() == ISLAND_SLEEPING && !rigid.isStaticOrKinematicObject()) {
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        }
        rigid.clearForces();
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.state)
        return;
    auto created = std::make_unique<ColliderState>(collider, changedColliders);
    ColliderState& state = *created;
    state.slot = colliders.size();
    state.trigger = collider.IsTrigger();
    colliders.push_back(std::move(created));
    collider.state = &state;
    Place(state, FindBody(collider));
    collider.transform().AddWatch(state);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* state = collider.state;
    if (!state)
        return;
    Unplace(*state);
    collider.transform().RemoveWatch(*state);
    collider.state = nullptr;
    SwapRemove(colliders, *state);
}

void PhysicsWorld::Changed(Collider& collider) {
    ColliderState* state = collider.state;
    if (!state)
        return;
    if (state->trigger != collider.IsTrigger()) {
        Unplace(*state);
        state->trigger = collider.IsTrigger();
        Place(*state, FindBody(collider));
    }
    state->Queue();
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.state)
        return;
    auto created = std::make_unique<BodyState>(body, changedBodies);
    BodyState& state = *created;
    state.slot = bodies.size();
    const Transform& transform = body.transform();
    state.position = transform.Position();
    state.rotation = transform.Rotation();
    state.simulatedPosition = state.position;
    state.simulatedRotation = state.rotation;
    btRigidBody::btRigidBodyConstructionInfo info(std::max(body.mass, MinimumMass), nullptr,
                                                  emptyShape.get());
    info.m_startWorldTransform = ToBullet(state.position, state.rotation);
    state.rigid = std::make_unique<btRigidBody>(info);
    state.rigid->setUserPointer(&state);
    state.rigid->setLinearVelocity(ToBullet(body.velocity));
    state.rigid->setAngularVelocity(ToBullet(body.angularVelocity));
    bodies.push_back(std::move(created));
    body.state = &state;

    // Colliders below this body that now have it as their nearest body move over to it.
    body.sceneObject().ForEachComponentInChildren<Collider>([&](Collider& collider) {
        ColliderState* colliderState = collider.state;
        if (!colliderState || FindBody(collider) != &state)
            return;
        Unplace(*colliderState);
        colliderState->body = &state;
        state.attached.push_back(colliderState);
        if (colliderState->trigger)
            AddStandalone(*colliderState);
    });
    RebuildBody(state);
    body.transform().AddWatch(state);
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyState* state = body.state;
    if (!state)
        return;
    body.velocity = ToGlm(state->rigid->getLinearVelocity());
    body.angularVelocity = ToGlm(state->rigid->getAngularVelocity());
    if (state->rigid->isInWorld())
        world->removeRigidBody(state->rigid.get());
    body.transform().RemoveWatch(*state);
    body.state = nullptr;
    const RecycledVector<ColliderState*> attached = std::move(state->attached);
    for (ColliderState* collider : attached) {
        if (collider->object) {
            world->removeCollisionObject(collider->object.get());
            collider->object.reset();
        }
        collider->body = nullptr;
        collider->childIndex = -1;
    }
    for (ColliderState* collider : attached)
        Place(*collider, FindBody(*collider->collider));
    SwapRemove(bodies, *state);
}

void PhysicsWorld::Changed(RigidBody& body) {
    if (body.state)
        Readd(*body.state);
}

BodyState* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* walk = &collider.transform(); walk; walk = walk->Parent()) {
        RigidBody* body = walk->sceneObject().GetComponent<RigidBody>();
        if (body && body->state)
            return body->state;
    }
    return nullptr;
}

void PhysicsWorld::Place(ColliderState& state, BodyState* body) {
    state.body = body;
    state.childIndex = -1;
    if (body)
        body->attached.push_back(&state);
    if (body && !state.trigger) {
        RebuildBody(*body);
    } else {
        AddStandalone(state);
    }
}

void PhysicsWorld::Unplace(ColliderState& state) {
    if (state.object) {
        world->removeCollisionObject(state.object.get());
        state.object.reset();
    }
    BodyState* body = std::exchange(state.body, nullptr);
    const bool wasChild = state.childIndex >= 0;
    state.childIndex = -1;
    if (!body)
        return;
    std::erase(body->attached, &state);
    if (wasChild)
        RebuildBody(*body);
}

void PhysicsWorld::AddStandalone(ColliderState& state) {
    const ColliderShape shape = state.collider->Shape();
    const WorldPose pose = PoseOf(*state.collider, shape);
    Rebuilt(state, shape, pose.scale);
    state.position = pose.position;
    state.rotation = pose.rotation;
    state.object = std::make_unique<btCollisionObject>();
    state.object->setCollisionShape(state.shape.get());
    state.object->setWorldTransform(ToBullet(pose.position, pose.rotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (state.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    state.object->setCollisionFlags(flags);
    // Asleep like Bullet's own static bodies, so that settled bodies resting on it cost nothing.
    state.object->setActivationState(ISLAND_SLEEPING);
    if (state.trigger) {
        world->addCollisionObject(state.object.get(), TriggerGroup, 0);
    } else {
        world->addCollisionObject(state.object.get(), StaticGroup, SimulatedGroup);
    }
}

void PhysicsWorld::RebuildBody(BodyState& body) {
    if (body.rigid->isInWorld())
        world->removeRigidBody(body.rigid.get());
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.attached.size()));
    const glm::quat toBody = glm::inverse(body.rotation);
    int index = 0;
    for (ColliderState* state : body.attached) {
        state->childIndex = -1;
        if (state->trigger)
            continue;
        const ColliderShape shape = state->collider->Shape();
        const WorldPose pose = PoseOf(*state->collider, shape);
        Rebuilt(*state, shape, pose.scale);
        state->position = toBody * (pose.position - body.position);
        state->rotation = toBody * pose.rotation;
        compound->addChildShape(ToBullet(state->position, state->rotation), state->shape.get());
        state->childIndex = index++;
    }
    if (index > 0) {
        body.rigid->setCollisionShape(compound.get());
        body.compound = std::move(compound);
    } else {
        body.rigid->setCollisionShape(emptyShape.get());
        body.compound.reset();
    }
    Readd(body);
}

void PhysicsWorld::Readd(BodyState& state) {
    btRigidBody& rigid = *state.rigid;
    if (rigid.isInWorld())
        world->removeRigidBody(&rigid);
    const RigidBody& body = *state.body;
    // setMassProps(0) marks a body static; a kinematic one must stay non-static to be stepped.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    int group = SimulatedGroup;
    int mask = SimulatedGroup | StaticGroup | KinematicGroup;
    if (body.isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        group = KinematicGroup;
        mask = SimulatedGroup;
    } else {
        const btScalar mass = std::max(body.mass, MinimumMass);
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        if (state.compound)
            state.compound->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    if (!body.detectCollisions) {
        group = NoContactGroup;
        mask = 0;
    }
    rigid.setCollisionFlags(flags);
    rigid.updateInertiaTensor();
    rigid.setDamping(DampingFor(body.drag, fixedStep), DampingFor(body.angularDrag, fixedStep));
    const int bodyFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(body.useGravity ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    world->addRigidBody(&rigid, group, mask);
    // Bullet's first bounds for a body leave out the contact threshold that its updates add.
    state.boundsCurrent = false;
    rigid.setGravity(body.useGravity && !body.isKinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    gravity = value;
    world->setGravity(ToBullet(value));
    for (auto& state : bodies) {
        if (state->body->isKinematic || !state->body->useGravity)
            continue;
        state->rigid->setGravity(ToBullet(value));
        state->rigid->activate(true);
    }
}

void PhysicsWorld::Sync() {
    // By index: a standalone collider's sync reads poses only, so the lists do not grow meanwhile, and a
    // compound child hands its change to its body, which is synced after.
    for (std::size_t i = 0; i < changedColliders.size(); ++i) {
        auto& state = static_cast<ColliderState&>(*changedColliders[i]);
        state.Taken();
        if (state.object)
            SyncStandalone(state);
        if (state.body && state.childIndex >= 0)
            state.body->Queue();
    }
    changedColliders.clear();
    for (std::size_t i = 0; i < changedBodies.size(); ++i) {
        auto& state = static_cast<BodyState&>(*changedBodies[i]);
        state.Taken();
        SyncBody(state);
    }
    changedBodies.clear();
}

void PhysicsWorld::SyncBody(BodyState& state) {
    btRigidBody& rigid = *state.rigid;
    const Transform& transform = state.body->transform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    if (position != state.position || rotation != state.rotation) {
        // Moved by its transform: a kinematic body follows, a simulated one is teleported.
        state.position = position;
        state.rotation = rotation;
        state.simulatedPosition = position;
        state.simulatedRotation = rotation;
        const btTransform pose = ToBullet(position, rotation);
        rigid.setWorldTransform(pose);
        if (!state.body->isKinematic) {
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
        }
        world->UpdateBounds(rigid);
    }
    if (!state.compound)
        return;
    const glm::quat toBody = glm::inverse(rotation);
    bool childMoved = false;
    for (ColliderState* child : state.attached) {
        if (child->childIndex < 0)
            continue;
        const ColliderShape shape = child->collider->Shape();
        const WorldPose pose = PoseOf(*child->collider, shape);
        if (shape != child->builtShape || pose.scale != child->builtScale) {
            RebuildBody(state);
            world->UpdateBounds(rigid);
            return;
        }
        const glm::vec3 local = toBody * (pose.position - position);
        const glm::quat localRotation = toBody * pose.rotation;
        if (local == child->position && localRotation == child->rotation)
            continue;
        child->position = local;
        child->rotation = localRotation;
        state.compound->updateChildTransform(child->childIndex, ToBullet(local, localRotation), false);
        childMoved = true;
    }
    if (childMoved) {
        state.compound->recalculateLocalAabb();
        world->UpdateBounds(rigid);
    }
}

void PhysicsWorld::SyncStandalone(ColliderState& state) {
    const ColliderShape shape = state.collider->Shape();
    const WorldPose pose = PoseOf(*state.collider, shape);
    if (shape != state.builtShape || pose.scale != state.builtScale) {
        // A new shape: re-add the object so that no cached contact refers to the old one.
        world->removeCollisionObject(state.object.get());
        state.object.reset();
        AddStandalone(state);
        return;
    }
    if (pose.position == state.position && pose.rotation == state.rotation)
        return;
    state.position = pose.position;
    state.rotation = pose.rotation;
    state.object->setWorldTransform(ToBullet(pose.position, pose.rotation));
    world->updateSingleAabb(state.object.get());
}

void PhysicsWorld::WriteBack() {
    moved.clear();
    for (auto& state : bodies) {
        if (state->body->isKinematic)
            continue;
        // A body that fell asleep in this step may still have moved in it; after that it stays put.
        const bool active = state->rigid->isActive();
        if (!active && !state->wasActive)
            continue;
        state->wasActive = active;
        const btTransform& pose = state->rigid->getWorldTransform();
        const glm::vec3 position = ToGlm(pose.getOrigin());
        const glm::quat rotation = ToGlm(pose.getRotation());
        if (position == state->simulatedPosition && rotation == state->simulatedRotation)
            continue;
        state->simulatedPosition = position;
        state->simulatedRotation = rotation;
        state->depth = DepthOf(state->body->transform());
        moved.push_back(state.get());
    }
    // Parents first: writing a parent's pose moves its children along, so theirs must come after.
    std::sort(moved.begin(), moved.end(), [](const BodyState* a, const BodyState* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->slot < b->slot;
    });
    for (BodyState* state : moved) {
        Transform& transform = state->body->transform();
        transform.SetPositionAndRotation(state->simulatedPosition, state->simulatedRotation);
        state->position = transform.Position();
        state->rotation = transform.Rotation();
        // Bullet refreshes bounds before integrating; queries until the next step need the new ones.
        world->UpdateBounds(*state->rigid);
    }
}

}  // namespace Engine
