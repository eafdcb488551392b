#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SeededRandom.h"
#include "Engine/Particles/Particle.h"
#include "Engine/Particles/ParticleBuffers.h"
#include "Engine/Particles/ParticleCollisionEvent.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Transform;
class ParticleWorld;

// Where new particles start and which way they fly, in the emitter's local space (its position and
// rotation; its scale plays no part):
// Point: at the origin, along +Z. Sphere: anywhere inside the radius, straight outward.
// Cone: on a disc of the radius across +Z, spreading from +Z at the centre up to the angle at the rim.
enum class EmitterShape : std::int32_t { Point, Sphere, Cone };

// What pulls every particle: nothing, a fixed world point, a transform's current world position, or the
// transform found by a path from the system's parent when the system is enabled (so that a template created
// next to its target, like a coin burst beside its counter, can name it: "Counter", "Counter/Slot").
enum class ParticleForceTarget : std::int32_t { None, Point, Transform, Path };

// What a particle does once it reaches a collider.
enum class ParticleCollisionResponse : std::int32_t { Kill, Bounce };

// Emits and moves particles in world space. It plays for `duration` seconds (again and again when
// looping), emitting `rateOverTime` particles per second; emission that would pass `maxParticles` live
// particles is dropped, not postponed. Particles fall with `gravity`, slow with `drag`, are pulled
// towards the force target, and die when their lifetime is over or (with collision on) when they reach a
// collider in `collidesWith`. The ParticleWorld steps every enabled system once per frame in the animation
// phase; draws come from a generator seeded once at creation from Engine::Random (or `randomSeed`), so a
// run with a fixed Runtime seed and fixed frame durations gives the same particles every time.
class ParticleSystem : public Component {
public:
    // Main settings.
    float Duration() const { return duration; }
    // Seconds; throws std::invalid_argument unless > 0.
    void SetDuration(float seconds);
    bool Looping() const { return looping; }
    void SetLooping(bool value) { looping = value; }
    float StartLifetime() const { return startLifetime; }
    // Seconds; throws std::invalid_argument when negative.
    void SetStartLifetime(float seconds);
    float StartSpeed() const { return startSpeed; }
    void SetStartSpeed(float metresPerSecond) { startSpeed = metresPerSecond; }
    float StartSize() const { return startSize; }
    void SetStartSize(float value) { startSize = value; }
    const glm::vec4& StartColor() const { return startColor; }
    void SetStartColor(const glm::vec4& value) { startColor = value; }
    const glm::vec3& Gravity() const { return gravity; }
    void SetGravity(const glm::vec3& metresPerSecondSquared) { gravity = metresPerSecondSquared; }
    float Drag() const { return drag; }
    // Per second; throws std::invalid_argument when negative.
    void SetDrag(float perSecond);
    bool PlayOnEnable() const { return playOnEnable; }
    void SetPlayOnEnable(bool value) { playOnEnable = value; }

    // Emission.
    float RateOverTime() const { return rateOverTime; }
    // Particles per second; throws std::invalid_argument when negative.
    void SetRateOverTime(float particlesPerSecond);
    std::int32_t MaxParticles() const { return maxParticles; }
    // Throws std::invalid_argument when negative. Lowering it does not kill live particles.
    void SetMaxParticles(std::int32_t value);

    // Shape.
    EmitterShape Shape() const { return shape; }
    void SetShape(EmitterShape value) { shape = value; }
    float ShapeRadius() const { return shapeRadius; }
    void SetShapeRadius(float metres) { shapeRadius = metres; }
    float ShapeAngle() const { return shapeAngle; }
    void SetShapeAngle(float degrees) { shapeAngle = degrees; }

    // The pull towards a target, in metres per second squared.
    ParticleForceTarget ForceTarget() const { return forceTarget; }
    void SetForceTarget(const glm::vec3& worldPoint);
    // Follows the transform while it lives; none once it is destroyed.
    void SetForceTarget(Transform& target);
    // Looks the path up from the parent now and each time the system is enabled.
    void SetForceTargetPath(std::string path);
    const std::string& ForceTargetPath() const { return forceTargetPath; }
    void ClearForceTarget() { forceTarget = ParticleForceTarget::None; }
    float ForceStrength() const { return forceStrength; }
    void SetForceStrength(float value) { forceStrength = value; }

    // Collision with colliders of the physics world.
    bool CollisionEnabled() const { return collisionEnabled; }
    void SetCollisionEnabled(bool value) { collisionEnabled = value; }
    LayerMask CollidesWith() const { return collidesWith; }
    void SetCollidesWith(LayerMask value) { collidesWith = value; }
    ParticleCollisionResponse CollisionResponse() const { return collisionResponse; }
    void SetCollisionResponse(ParticleCollisionResponse value) { collisionResponse = value; }
    // The share of speed kept by a bounce, 0..1.
    float Bounce() const { return bounce; }
    void SetBounce(float value) { bounce = value; }

    // Playback. Play starts a new cycle from time 0 unless the system is already playing. Stop ends
    // emission and playing at once; live particles fly on until they die, unless `clear` kills them.
    // A system that does not loop stops emitting at the end of its duration and stops playing in the
    // first step after that which finds no live particle.
    void Play();
    void Stop(bool clear = false);
    // Kills every live particle.
    void Clear() { buffers.particles.clear(); }
    // Emits `count` particles now, within the cap; returns how many were emitted.
    std::int32_t Emit(std::int32_t count);
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(time); }
    std::int32_t ParticleCount() const { return static_cast<std::int32_t>(buffers.particles.size()); }
    std::span<const Particle> Particles() const { return buffers.particles; }

    // The collision events of the last step.
    std::span<const ParticleCollisionEvent> CollisionEvents() const { return buffers.collisionEvents; }
    // How many of them were against colliders on `object`.
    std::int32_t CollisionEventsWith(const SceneObject& object) const;
    // The same, and writes those events to `events` (cleared first).
    std::int32_t CollisionEventsWith(const SceneObject& object,
                                     std::vector<ParticleCollisionEvent>& events) const;

    static void Describe(TypeBuilder<ParticleSystem>& type);
    // What `count` more systems take in the particle world; a template that holds them calls it as it loads.
    static void ReserveCopies(std::size_t count);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleWorld;

    // One simulation step: moves and ages live particles (testing collisions), then emits.
    void Step(float deltaTime);
    void Advance(float deltaTime);
    // Tests the particle's path of this step, from `start` to its position; true when it died there.
    bool Collide(Particle& particle, glm::vec3 start);
    void RunEmission(float deltaTime);
    std::int32_t Spawn(std::int32_t count);
    void FindForceTarget();
    float NextFloat() { return static_cast<float>(random.NextDouble()); }
    glm::vec3 RandomDirection();

    // Authored settings.
    float duration = 5.0f;  // seconds, > 0
    bool looping = true;
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // metres per second
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec3 gravity{0.0f};  // metres per second squared
    float drag = 0.0f;        // per second; velocity shrinks by 1 / (1 + drag * dt) each step
    bool playOnEnable = true;
    float rateOverTime = 10.0f;  // particles per second
    std::int32_t maxParticles = 1000;
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1.0f;  // metres
    float shapeAngle = 25.0f;  // degrees
    ParticleForceTarget forceTarget = ParticleForceTarget::None;
    glm::vec3 forceTargetPoint{0.0f};
    Ref<Transform> forceTargetTransform;  // also the transform found by the path
    std::string forceTargetPath;
    float forceStrength = 0.0f;
    bool collisionEnabled = false;
    LayerMask collidesWith = LayerMask::Everything();
    ParticleCollisionResponse collisionResponse = ParticleCollisionResponse::Kill;
    float bounce = 0.5f;
    std::int32_t randomSeed = 0;  // 0: drawn from Engine::Random at creation

    // State.
    SeededRandom random;
    ParticleBuffers buffers;
    double time = 0.0;
    double emissionCredit = 0.0;  // particles owed by the rate, not yet emitted
    bool playing = false;
    bool emitting = false;
};

}  // namespace Engine
