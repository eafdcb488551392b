#include "Engine/Physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ColliderState.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {
namespace {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

// The collider behind a Bullet hit: a standalone object's own shape, or a compound body's child.
ColliderState* StateOf(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderState*>(shape->getUserPointer()) : nullptr;
}
ColliderState* StateOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound())
        return StateOf(shape);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (!info || info->m_triangleIndex < 0 || info->m_triangleIndex >= compound->getNumChildShapes())
        return nullptr;
    return StateOf(compound->getChildShape(info->m_triangleIndex));
}

struct Filter {
    LayerMask mask;
    bool triggers;
    // Every layer and triggers too: no collider's settings need be read (every object's layer is 0 to 31).
    bool everything;

    bool Accepts(const ColliderState* state) const {
        return state && (everything || ((triggers || !state->trigger) &&
                                        mask.Contains(state->collider->sceneObject().Layer())));
    }
    // Standalone colliders are judged before the narrow phase; a body's children one by one after it.
    // Without a filter nothing behind the proxy is read: in a large world each pointer followed from it
    // is a likely cache miss, and a shape without a collider (a body's empty shape) is never hit anyway.
    bool Admits(const btBroadphaseProxy* proxy) const {
        if (everything)
            return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        return shape->isCompound() || Accepts(StateOf(shape));
    }
};

Filter MakeFilter(PhysicsWorld& world, LayerMask mask, QueryTriggerInteraction triggers) {
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && world.QueriesHitTriggers());
    return {mask, hitTriggers, hitTriggers && mask == LayerMask::Everything()};
}

// Bullet needs a finite segment; one that just leaves the world's bounds loses no hit and keeps the
// hit fractions precise.
float Reach(PhysicsWorld& world, const glm::vec3& origin, float maxDistance, float padding) {
    btVector3 low, high;
    world.Bullet().getBroadphase()->getBroadphaseAabb(low, high);
    const glm::vec3 center = ToGlm((low + high) * 0.5f);
    const float worldRadius = glm::length(ToGlm(high - low)) * 0.5f;
    return std::min(maxDistance, glm::length(origin - center) + worldRadius + padding + 1.0f);
}

bool ValidSegment(const glm::vec3& direction, float maxDistance) {
    return maxDistance > 0.0f && glm::dot(direction, direction) > 0.0f && std::isfinite(direction.x) &&
           std::isfinite(direction.y) && std::isfinite(direction.z);
}

glm::vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    const btVector3 world = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    const btScalar length = world.length();
    return length > 0.0f ? ToGlm(world / length) : glm::vec3(0.0f);
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->Id().index < b.collider->Id().index;
    });
}

// Records ray hits: the nearest, or every one into `all`.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const Filter& filter, const glm::vec3& origin, const glm::vec3& direction, float length,
                 std::vector<RaycastHit>* all)
        : filter(filter), origin(origin), direction(direction), length(length), all(all) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Admits(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderState* state = StateOf(result.m_collisionObject, result.m_localShapeInfo);
        if (!filter.Accepts(state))
            return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = state->collider;
        hit.distance = result.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        hit.normal = WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        nearest = hit;
        return m_closestHitFraction;
    }

    Filter filter;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    std::vector<RaycastHit>* all;
    RaycastHit nearest;
};

// Records box sweep hits of the piece being swept against (`piece`). A collider the box overlaps at its
// start (fraction 0) is left out.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(float length, std::vector<RaycastHit>* all) : length(length), all(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0.0f)
            return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = piece->collider;
        hit.distance = result.m_hitFraction * length;
        hit.point = ToGlm(result.m_hitPointLocal);
        hit.normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        found = true;
        nearest = hit;
        return m_closestHitFraction;
    }

    float length;
    std::vector<RaycastHit>* all;
    ColliderState* piece = nullptr;
    RaycastHit nearest;
    bool found = false;
};

// Whether a pair test found the two shapes touching or overlapping.
struct TouchCollector : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touching = touching || point.getDistance() <= 0.0f;
        return 0.0f;
    }
    bool touching = false;
};

// Bullet rounds a box's edges and corners by its collision margin, which the simulation and rays keep
// and a box query must not see: each box collider the query meets is stood in for by a box of the same
// size without margin, made on the stack. Calls meet(state, shape, pose) for every collider of the
// object that the filter accepts, a body's colliders one by one.
template <class Meet>
void ForEachExactShape(const Filter& filter, const btCollisionObject& object, Meet meet) {
    const auto exactly = [&](const btCollisionShape* shape, const btTransform& pose) {
        ColliderState* state = StateOf(shape);
        if (!filter.Accepts(state))
            return;
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            meet(*state, *static_cast<const btConvexShape*>(shape), pose);
            return;
        }
        btBoxShape exact(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
        exact.setMargin(0.0f);
        meet(*state, exact, pose);
    };
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) {
        exactly(shape, object.getWorldTransform());
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        exactly(compound->getChildShape(i), object.getWorldTransform() * compound->getChildTransform(i));
}

// Sets up a broadphase ray walk from `from` to `to`: the inverse direction and signs its box tests use.
void AimAlong(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to) {
    const btVector3 path = to - from;
    const btVector3 direction = path.normalized();
    for (int axis = 0; axis < 3; ++axis) {
        walk.m_rayDirectionInverse[axis] =
            direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
        walk.m_signs[axis] = walk.m_rayDirectionInverse[axis] < 0.0f;
    }
    walk.m_lambda_max = direction.dot(path);
}

// Gathers the objects whose bounds a ray enters, with where it enters them, for a nearest-hit query.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(const RayCollector& collector, const btVector3& from, const btVector3& to,
            std::vector<PhysicsWorld::RayCandidate>& candidates)
        : collector(collector), from(from), candidates(candidates) {
        AimAlong(*this, from, to);
        candidates.clear();
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!collector.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            return true;
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0.0f;
        if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, m_lambda_max))
            entry = 0.0f;  // the ray starts inside the bounds
        candidates.push_back({entry, static_cast<const btCollisionObject*>(proxy->m_clientObject)});
        return true;
    }

    const RayCollector& collector;
    btVector3 from;
    std::vector<PhysicsWorld::RayCandidate>& candidates;
};

// Bullet's ray test reports a hit where the ray comes within a millimetre of a convex shape: a box a
// centimetre larger than the shape's own bounds, in the shape's frame, holds every point it can report.
constexpr btScalar ShapeBoundsSlack = 0.01f;

// Whether the segment may hit the object's shape, and the fraction of the segment before which it cannot:
// a turned box's own bounds are far tighter than its world-aligned ones, and far cheaper to test than
// Bullet's iterative convex cast. Compound bodies are left to the ray test.
bool MayHit(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& entry) {
    entry = 0.0f;
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isConvex())
        return true;
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btTransform& pose = object.getWorldTransform();
    const btVector3 start = pose.invXform(from);
    const btVector3 path = (to - from) * pose.getBasis();
    btScalar exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar lowSide = low[axis] - ShapeBoundsSlack - start[axis];
        const btScalar highSide = high[axis] + ShapeBoundsSlack - start[axis];
        if (path[axis] == 0.0f) {
            if (lowSide > 0.0f || highSide < 0.0f)
                return false;
            continue;
        }
        const btScalar a = lowSide / path[axis];
        const btScalar b = highSide / path[axis];
        entry = std::max(entry, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
        if (entry > exit)
            return false;
    }
    return true;
}

// The nearest hit: candidates nearest bounds first, stopping at the first whose bounds begin beyond the
// nearest hit so far, so that a long ray through a crowded world tests only the few shapes near its hit.
void NearestAlong(PhysicsWorld& world, const btVector3& from, const btVector3& to, RayCollector& collector) {
    std::vector<PhysicsWorld::RayCandidate>& candidates = world.RayScratch();
    RayWalk walk(collector, from, to, candidates);
    const btVector3 none(0.0f, 0.0f, 0.0f);
    world.Bullet().getBroadphase()->rayTest(from, to, walk, none, none);
    std::sort(candidates.begin(), candidates.end(),
              [](const PhysicsWorld::RayCandidate& a, const PhysicsWorld::RayCandidate& b) {
                  return a.entry < b.entry;
              });
    btTransform fromPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    btTransform toPose = btTransform::getIdentity();
    toPose.setOrigin(to);
    for (const PhysicsWorld::RayCandidate& candidate : candidates) {
        if (candidate.entry > collector.m_closestHitFraction * walk.m_lambda_max)
            break;
        const btCollisionObject* object = candidate.object;
        btScalar entry = 0.0f;
        if (!MayHit(*object, from, to, entry) || entry > collector.m_closestHitFraction)
            continue;
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), collector);
    }
}

// Sweeps the query box against every collider whose bounds its path crosses.
struct SweepWalk : btBroadphaseRayCallback {
    SweepWalk(const Filter& filter, const btConvexShape& box, const btTransform& from, const btTransform& to,
              SweepCollector& collector)
        : filter(filter), box(box), from(from), to(to), collector(collector) {
        AimAlong(*this, from.getOrigin(), to.getOrigin());
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!filter.Admits(proxy))
            return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        ForEachExactShape(
            filter, *object, [&](ColliderState& state, const btConvexShape& shape, const btTransform& pose) {
                collector.piece = &state;
                btCollisionWorld::objectQuerySingle(&box, from, to, object, &shape, pose, collector, 0.0f);
            });
        return true;
    }

    Filter filter;
    const btConvexShape& box;
    const btTransform& from;
    const btTransform& to;
    SweepCollector& collector;
};

// Bullet finds two boxes touching by an iterative penetration search, the dearest part of a box query. Boxes
// whose shadows on every axis that could part them overlap by more than a centimetre are surely touching,
// so Bullet would find them so; closer calls are left to it. The margin grows with the boxes' size and
// distance to cover the rounding of the axes.
constexpr btScalar SureOverlap = 0.01f;
constexpr btScalar AxisError = 1e-3f;

bool SurelyOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                   const btTransform& poseB) {
    const btVector3 halfA = a.getHalfExtentsWithMargin();
    const btVector3 halfB = b.getHalfExtentsWithMargin();
    const btMatrix3x3& basisA = poseA.getBasis();
    const btMatrix3x3& basisB = poseB.getBasis();
    const btVector3 offset = poseB.getOrigin() - poseA.getOrigin();
    const btVector3 axesA[3] = {basisA.getColumn(0), basisA.getColumn(1), basisA.getColumn(2)};
    const btVector3 axesB[3] = {basisB.getColumn(0), basisB.getColumn(1), basisB.getColumn(2)};
    const btScalar size =
        halfA.x() + halfA.y() + halfA.z() + halfB.x() + halfB.y() + halfB.z() + offset.length();
    const btScalar margin = SureOverlap + AxisError * size;
    const auto overlapsAlong = [&](const btVector3& axis, btScalar length) {
        btScalar reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += halfA[i] * std::abs(axesA[i].dot(axis)) + halfB[i] * std::abs(axesB[i].dot(axis));
        return std::abs(offset.dot(axis)) + margin * length < reach;
    };
    for (const btVector3& axis : axesA) {
        if (!overlapsAlong(axis, axis.length()))
            return false;
    }
    for (const btVector3& axis : axesB) {
        if (!overlapsAlong(axis, axis.length()))
            return false;
    }
    for (const btVector3& edgeA : axesA) {
        for (const btVector3& edgeB : axesB) {
            const btVector3 axis = edgeA.cross(edgeB);
            const btScalar length = axis.length();
            // Parallel edges add no axis of their own; nearly parallel ones give an axis too rough to trust.
            if (length == 0.0f)
                continue;
            if (length < AxisError || !overlapsAlong(axis, length))
                return false;
        }
    }
    return true;
}

// Whether the query box and one collider's exact shape touch.
bool Touching(btCollisionWorld& world, btCollisionObject& query, const btConvexShape& shape,
              const btTransform& pose) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE &&
        SurelyOverlap(*static_cast<const btBoxShape*>(query.getCollisionShape()), query.getWorldTransform(),
                      static_cast<const btBoxShape&>(shape), pose))
        return true;
    btCollisionObject piece;
    piece.setCollisionShape(const_cast<btConvexShape*>(&shape));
    piece.setWorldTransform(pose);
    TouchCollector touch;
    world.contactPairTest(&query, &piece, touch);
    return touch.touching;
}

// Records each collider touching the query box once, up to the size of `into`.
struct OverlapWalk : btBroadphaseAabbCallback {
    OverlapWalk(btCollisionWorld& world, const Filter& filter, btCollisionObject& query, std::uint64_t stamp,
                std::span<Collider*> into, std::vector<Collider*>* all)
        : world(world), filter(filter), query(query), stamp(stamp), into(into), all(all) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!filter.Admits(proxy) || (!all && count == into.size()))
            return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ForEachExactShape(filter, *object,
                          [&](ColliderState& state, const btConvexShape& shape, const btTransform& pose) {
                              if (state.queryStamp == stamp || (!all && count == into.size()))
                                  return;
                              if (Touching(world, query, shape, pose))
                                  Record(state);
                          });
        return true;
    }

    void Record(ColliderState& state) {
        state.queryStamp = stamp;
        if (all)
            all->push_back(state.collider);
        else
            into[count] = state.collider;
        ++count;
    }

    btCollisionWorld& world;
    Filter filter;
    btCollisionObject& query;
    std::uint64_t stamp;
    std::span<Collider*> into;
    std::vector<Collider*>* all;
    std::size_t count = 0;
};

btBoxShape QueryBox(const glm::vec3& halfExtents) {
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBullet(half));
    box.setMargin(0.0f);
    return box;
}

bool RayQuery(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
              RaycastHit* nearest, std::vector<RaycastHit>* all) {
    if (!ValidSegment(ray.direction, maxDistance))
        return false;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    const glm::vec3 direction = glm::normalize(ray.direction);
    const float length = Reach(world, ray.origin, maxDistance, 0.0f);
    const glm::vec3 end = ray.origin + direction * length;
    RayCollector collector(MakeFilter(world, mask, triggers), ray.origin, direction, length, all);
    if (all)
        world.Bullet().rayTest(ToBullet(ray.origin), ToBullet(end), collector);
    else
        NearestAlong(world, ToBullet(ray.origin), ToBullet(end), collector);
    if (nearest && collector.hasHit())
        *nearest = collector.nearest;
    return collector.hasHit();
}

bool SweepQuery(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                const glm::quat& orientation, float maxDistance, LayerMask mask,
                QueryTriggerInteraction triggers, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    if (!ValidSegment(direction, maxDistance))
        return false;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    const glm::vec3 unit = glm::normalize(direction);
    const float length = Reach(world, center, maxDistance, glm::length(halfExtents));
    const btBoxShape box = QueryBox(halfExtents);
    const btQuaternion rotation = ToBullet(glm::normalize(orientation));
    const btTransform from(rotation, ToBullet(center));
    const btTransform to(rotation, ToBullet(center + unit * length));
    btVector3 low, high;
    box.getAabb(btTransform(rotation), low, high);
    const Filter filter = MakeFilter(world, mask, triggers);
    SweepCollector collector(length, all);
    SweepWalk walk(filter, box, from, to, collector);
    world.Bullet().getBroadphase()->rayTest(from.getOrigin(), to.getOrigin(), walk, low, high);
    if (nearest && collector.found)
        *nearest = collector.nearest;
    return collector.found;
}

std::size_t OverlapQuery(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                         LayerMask mask, QueryTriggerInteraction triggers, std::span<Collider*> into,
                         std::vector<Collider*>* all) {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    btBoxShape box = QueryBox(halfExtents);
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(btTransform(ToBullet(glm::normalize(orientation)), ToBullet(center)));
    btVector3 low, high;
    box.getAabb(query.getWorldTransform(), low, high);
    OverlapWalk walk(world.Bullet(), MakeFilter(world, mask, triggers), query, world.NextQueryStamp(), into,
                     all);
    world.Bullet().getBroadphase()->aabbTest(low, high, walk);
    return walk.count;
}

}  // namespace

bool Physics::Raycast(const Engine::Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return RayQuery(ray, maxDistance, mask, triggers, &hit, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Engine::Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RayQuery(ray, maxDistance, mask, triggers, nullptr, &hits);
    SortByDistance(hits);
    return hits;
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hit, const glm::quat& orientation, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return SweepQuery(center, halfExtents, direction, orientation, maxDistance, mask, triggers, &hit,
                      nullptr);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    SweepQuery(center, halfExtents, direction, orientation, maxDistance, mask, triggers, nullptr, &hits);
    SortByDistance(hits);
    return hits;
}

int Physics::BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                             const glm::vec3& direction, std::span<RaycastHit> results,
                             const glm::quat& orientation, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& hits = PhysicsWorld::Current().HitScratch();
    hits.clear();
    SweepQuery(center, halfExtents, direction, orientation, maxDistance, mask, triggers, nullptr, &hits);
    SortByDistance(hits);
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       LayerMask mask, QueryTriggerInteraction triggers) {
    Collider* first = nullptr;
    return OverlapQuery(center, halfExtents, orientation, mask, triggers, std::span<Collider*>(&first, 1),
                        nullptr) > 0;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    OverlapQuery(center, halfExtents, orientation, mask, triggers, {}, &found);
    return found;
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                std::span<Collider*> results, const glm::quat& orientation, LayerMask mask,
                                QueryTriggerInteraction triggers) {
    return static_cast<int>(OverlapQuery(center, halfExtents, orientation, mask, triggers, results, nullptr));
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Current().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Current().SetQueriesHitTriggers(value);
}

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(const glm::vec3& value) {
    PhysicsWorld::Current().SetGravity(value);
}

}  // namespace Engine
