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

    bool Accepts(const ColliderState* state) const {
        return state && (triggers || !state->trigger) &&
               mask.Contains(state->collider->sceneObject().Layer());
    }
    // Standalone colliders are judged before the narrow phase; a body's children one by one after it.
    bool Admits(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        return shape->isCompound() || Accepts(StateOf(shape));
    }
};

Filter MakeFilter(PhysicsWorld& world, LayerMask mask, QueryTriggerInteraction triggers) {
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && world.QueriesHitTriggers());
    return {mask, hitTriggers};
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

// Records box sweep hits. A collider the box overlaps at its start (fraction 0) is left out.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const Filter& filter, float length, std::vector<RaycastHit>* all)
        : filter(filter), length(length), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Admits(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderState* state = StateOf(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (result.m_hitFraction <= 0.0f || !filter.Accepts(state))
            return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = state->collider;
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

    Filter filter;
    float length;
    std::vector<RaycastHit>* all;
    RaycastHit nearest;
    bool found = false;
};

// Records each collider touching the query box once, up to `capacity`.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const Filter& filter, const btCollisionObject& query, std::uint64_t stamp,
                     std::span<Collider*> into, std::vector<Collider*>* all)
        : filter(filter), query(query), stamp(stamp), into(into), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Admits(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() > 0.0f)
            return 0.0f;
        const btCollisionObjectWrapper* other = first->getCollisionObject() == &query ? second : first;
        ColliderState* state = StateOf(other->getCollisionShape());
        if (!filter.Accepts(state) || state->queryStamp == stamp)
            return 0.0f;
        state->queryStamp = stamp;
        if (all) {
            all->push_back(state->collider);
        } else if (count < into.size()) {
            into[count] = state->collider;
        } else {
            return 0.0f;
        }
        ++count;
        return 0.0f;
    }

    Filter filter;
    const btCollisionObject& query;
    std::uint64_t stamp;
    std::span<Collider*> into;
    std::vector<Collider*>* all;
    std::size_t count = 0;
};

btBoxShape QueryBox(const glm::vec3& halfExtents) {
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBullet(half));
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.25f));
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
    world.Bullet().rayTest(ToBullet(ray.origin), ToBullet(end), collector);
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
    SweepCollector collector(MakeFilter(world, mask, triggers), length, all);
    world.Bullet().convexSweepTest(&box, from, to, collector);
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
    OverlapCollector collector(MakeFilter(world, mask, triggers), query, world.NextQueryStamp(), into, all);
    world.Bullet().contactTest(&query, collector);
    return collector.count;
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
