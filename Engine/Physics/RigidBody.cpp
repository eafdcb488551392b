/*
 * Keeps a body's settings and starting velocities in plain fields and carries them over to its
 * Bullet body, which it reaches through `state`. Setting changes funnel through one notification
 * to the PhysicsWorld, while velocities, forces and waking act on the Bullet body directly.
 * Without a state, setters only store their value and forces are dropped. Enabling and disabling
 * add the body to the current world and remove it.
 */
#include "Engine/Physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Physics/BodyState.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

void RigidBody::SetMass(float value) {
    mass = value;
    SettingsChanged();
}

void RigidBody::SetIsKinematic(bool value) {
    isKinematic = value;
    SettingsChanged();
}

void RigidBody::SetDetectCollisions(bool value) {
    detectCollisions = value;
    SettingsChanged();
}

void RigidBody::SetUseGravity(bool value) {
    useGravity = value;
    SettingsChanged();
}

void RigidBody::SetDrag(float value) {
    drag = value;
    SettingsChanged();
}

void RigidBody::SetAngularDrag(float value) {
    angularDrag = value;
    SettingsChanged();
}

void RigidBody::SettingsChanged() {
    if (state)
        PhysicsWorld::Current().Changed(*this);
}

// Bullet's value wins once there is a state, because steps and collisions change it there; the
// field answers only until then.
glm::vec3 RigidBody::Velocity() const {
    return state ? ToGlm(state->rigid->getLinearVelocity()) : velocity;
}

void RigidBody::SetVelocity(const glm::vec3& value) {
    velocity = value;
    if (!state || isKinematic)
        return;
    state->rigid->setLinearVelocity(ToBullet(value));
    // Setting a velocity does not wake a sleeping body in Bullet, so without this it would stay
    // put.
    state->rigid->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    return state ? ToGlm(state->rigid->getAngularVelocity()) : angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity = value;
    if (!state || isKinematic)
        return;
    state->rigid->setAngularVelocity(ToBullet(value));
    state->rigid->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!state || isKinematic)
        return;
    btRigidBody& rigid = *state->rigid;
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass cancels Bullet's later division: an acceleration of 3 on a mass
            // of 2 becomes a force of 6.
            rigid.applyCentralForce(ToBullet(force) * rigid.getMass());
            break;
        case ForceMode::Impulse:
            // Changes velocity at once, divided by mass: an impulse of 6 on a mass of 2 adds 3.
            rigid.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBullet(force));
            break;
    }
    rigid.activate(true);
}

bool RigidBody::IsSleeping() const {
    // A body that is merely a candidate for sleep (WANTS_DEACTIVATION) still counts as awake.
    return state && state->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (state)
        state->rigid->activate(true);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void RigidBody::OnDisable() {
    if (state)
        PhysicsWorld::Current().Remove(*this);
}

void RigidBody::ReserveCopies(std::size_t count) {
    PhysicsWorld::ReserveBodies(count);
}

// Fields bind straight to the members, whereas the listed setters also notify the world.
void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
    type.Name("Engine::RigidBody")
        .Field<&RigidBody::mass>("mass")
        .Field<&RigidBody::drag>("drag")
        .Field<&RigidBody::angularDrag>("angularDrag")
        .Field<&RigidBody::useGravity>("useGravity")
        .Field<&RigidBody::isKinematic>("isKinematic")
        .Field<&RigidBody::detectCollisions>("detectCollisions")
        .Method<&RigidBody::SetIsKinematic>("SetIsKinematic")
        .Method<&RigidBody::SetUseGravity>("SetUseGravity")
        .Method<&RigidBody::SetDetectCollisions>("SetDetectCollisions")
        .Method<&RigidBody::WakeUp>("WakeUp");
}

}  // namespace Engine
