#pragma once
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/PoseWatch.h"
#include "Engine/Core/RecycledAllocator.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {

class RigidBody;
struct ColliderState;

// The physics world's record of one rigid body while it is in the world.
struct BodyState : PoseWatch {
    BodyState(RigidBody& owner, std::vector<PoseWatch*>& changed);
    ~BodyState();

    // Made and dropped with rigid bodies (an enemy built with each level): memory recycled as objects' is.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        ObjectMemory::Release(memory, size);
    }

    RigidBody* body;
    std::size_t slot = 0;                       // index in the world's body list
    std::unique_ptr<btCompoundShape> compound;  // none while no solid collider is attached
    std::unique_ptr<btRigidBody> rigid;
    RecycledVector<ColliderState*> attached;  // attach order; solid ones are the compound's children
    // The transform's world pose as last read or written, to tell a teleport from the body's own motion.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Bullet's pose as last written to the transform, to tell which bodies moved in a step.
    glm::vec3 simulatedPosition{0.0f};
    glm::quat simulatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // A kinematic body's velocities as Bullet last worked them out while it stood still: the pose, the step
    // and what they gave. Working them out again from the same pose and step gives the same bits.
    struct KinematicRest {
        btTransform pose;
        btVector3 linear;
        btVector3 angular;
        btScalar step = 0;
        bool known = false;
    };
    KinematicRest rest;
    bool wasActive = true;  // awake after the previous step
    // Bullet's bounds for the body were last worked out from its present pose and shape. Kept for kinematic
    // bodies, whose bounds depend on nothing else: Bullet moves only simulated ones.
    bool boundsCurrent = false;
    int depth = 0;  // in the hierarchy, so that parents are written back before their children
};

}  // namespace Engine
