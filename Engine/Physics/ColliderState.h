#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/PoseWatch.h"
#include "Engine/Physics/ColliderShape.h"

class btCollisionShape;
class btCollisionObject;

namespace Engine {

class Collider;
struct BodyState;

// The physics world's record of one collider while it is in the world. A collider is either a child of
// its attached body's compound shape, or a standalone collision object (static colliders and triggers).
struct ColliderState : PoseWatch {
    ColliderState(Collider& owner, std::vector<PoseWatch*>& changed);
    ~ColliderState();

    // Made and dropped as colliders are switched on and off (a die won): memory recycled as objects' is.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        ObjectMemory::Release(memory, size);
    }

    Collider* collider;
    std::size_t slot = 0;  // index in the world's collider list
    bool trigger = false;  // as placed; a change re-places the collider
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape builtShape;                   // what `shape` was built from
    glm::vec3 builtScale{0.0f};                 // likewise, the object's world scale
    std::unique_ptr<btCollisionObject> object;  // standalone only
    BodyState* body = nullptr;                  // attached body, also for a standalone trigger
    int childIndex = -1;                        // in the body's compound shape; -1 when standalone
    glm::vec3 position{0.0f};  // pose given to Bullet: world, or relative to the body for a child
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t queryStamp = 0;  // last query that reported it, so each is reported once
};

}  // namespace Engine
