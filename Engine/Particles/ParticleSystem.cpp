/*
 * Simulates an emitter's particles in world space and records what they hit. Step drops the old
 * hit records, has Advance move the living particles and pass paths that may strike a collider to
 * Collide, and only then lets RunEmission turn elapsed time into a whole number for Spawn. Emit
 * goes straight to Spawn, so both routes share its cap and random generator. Particles, path
 * starts and hit records live in buffers, whose storage may be lent by the ParticleWorld at first
 * emission and is offered back on destruction.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleHitQueue.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoundingBox.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"

namespace Engine {
namespace {

constexpr float Pi = 3.14159265358979f;
// Rates times durations meant as whole numbers (12 / 0.7 s over 0.7 s) land a hair below them in floats.
constexpr double EmissionSlack = 1e-4;
// How far a bounced particle is put off the surface, so that its next ray starts outside the collider.
constexpr float BounceOffset = 1e-3f;
// Grows the box around a step's paths, so that a collider just touching it is not missed.
constexpr float SweepPadding = 0.01f;
// The colliders near a step's paths that are told apart; with more, every path is tested.
constexpr std::size_t NearColliders = 8;
// The most particles a system makes room for at once; a larger maximum grows past it as it fills.
constexpr std::size_t ReservedParticles = 1024;

// The test is negated so that NaN, which fails every comparison, is refused too. Setters call this
// before assigning, so a throw leaves the old setting in place.
void RequireAtLeast(float value, float minimum, const char* what) {
    if (!(value >= minimum)) {
        throw std::invalid_argument(std::string("Engine::ParticleSystem::") + what + ": " +
                                    std::to_string(value) + " is below " + std::to_string(minimum) +
                                    "; pass " + std::to_string(minimum) + " or more");
    }
}

// What moves every particle of a system in one step.
struct Motion {
    glm::vec3 gravity;
    glm::vec3 target;
    float strength;
    float slowdown;
    float dt;
};

// Ages and moves the particles, keeping the living in order at the front; returns how many live. Each
// variant leaves out what its system does not do, so the loop has no per-particle branch but death. With
// `Colliding`, each kept particle's start goes to `starts` and the box around the paths grows to hold them.
template <bool Pulled, bool Colliding>
std::size_t Move(Particle* particles, std::size_t count, const Motion& motion, glm::vec3* starts,
                 glm::vec3& low, glm::vec3& high) {
    const float dt = motion.dt;
    // Unpulled, every particle gains the same velocity; worked once, it is the same value.
    const glm::vec3 gained = motion.gravity * dt;
    // kept never runs ahead of i, so survivors only overwrite slots already read. If the second of
    // three particles dies, the third moves to index 1 and 2 is returned; the caller cuts off the
    // rest.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Particle& particle = particles[i];
        particle.age += dt;
        // A lifetime of 0 is over in the first step that sees the particle, before it moves.
        if (particle.age >= particle.lifetime)
            continue;
        if constexpr (Pulled) {
            glm::vec3 acceleration = motion.gravity;
            const glm::vec3 toTarget = motion.target - particle.position;
            const float distance = glm::length(toTarget);
            // The pull has the same size at any distance: 4 m away with strength 8, the factor is
            // 2 and the added length 8. At the target itself there is no direction to divide out,
            // so gravity acts alone.
            if (distance > 1e-5f)
                acceleration += toTarget * (motion.strength / distance);
            particle.velocity = (particle.velocity + acceleration * dt) * motion.slowdown;
        } else {
            particle.velocity = (particle.velocity + gained) * motion.slowdown;
        }
        const glm::vec3 step = particle.velocity * dt;
        if constexpr (Colliding) {
            // Written at kept, not i, so that starts and compacted particles still match by index
            // when Advance pairs them.
            starts[kept] = particle.position;
            low = glm::min(low, glm::min(particle.position, particle.position + step));
            high = glm::max(high, glm::max(particle.position, particle.position + step));
        }
        particle.position += step;
        if (kept != i)
            particles[kept] = particle;
        ++kept;
    }
    return kept;
}

}  // namespace

void ParticleSystem::SetDuration(float seconds) {
    if (!(seconds > 0.0f)) {
        throw std::invalid_argument("Engine::ParticleSystem::SetDuration: " + std::to_string(seconds) +
                                    " s; pass a duration greater than 0 seconds");
    }
    duration = seconds;
}

void ParticleSystem::SetStartLifetime(float seconds) {
    RequireAtLeast(seconds, 0.0f, "SetStartLifetime");
    startLifetime = seconds;
}

void ParticleSystem::SetDrag(float perSecond) {
    RequireAtLeast(perSecond, 0.0f, "SetDrag");
    drag = perSecond;
}

void ParticleSystem::SetRateOverTime(float particlesPerSecond) {
    RequireAtLeast(particlesPerSecond, 0.0f, "SetRateOverTime");
    rateOverTime = particlesPerSecond;
}

void ParticleSystem::SetMaxParticles(std::int32_t value) {
    if (value < 0) {
        throw std::invalid_argument("Engine::ParticleSystem::SetMaxParticles: " + std::to_string(value) +
                                    " is negative; pass 0 or more");
    }
    maxParticles = value;
}

void ParticleSystem::SetForceTarget(const glm::vec3& worldPoint) {
    forceTarget = ParticleForceTarget::Point;
    forceTargetPoint = worldPoint;
}

void ParticleSystem::SetForceTarget(Transform& target) {
    forceTarget = ParticleForceTarget::Transform;
    forceTargetTransform = target;
}

void ParticleSystem::SetForceTargetPath(std::string path) {
    forceTarget = ParticleForceTarget::Path;
    forceTargetPath = std::move(path);
    // Mode and path must be set first: the lookup returns at once in another mode and reads the
    // stored path.
    FindForceTarget();
}

void ParticleSystem::FindForceTarget() {
    if (forceTarget != ParticleForceTarget::Path)
        return;
    const Transform* parent = transform().Parent();
    // A system without a parent finds nothing. The result replaces any earlier target even when
    // null, and Advance then leaves out the pull.
    forceTargetTransform = parent ? parent->Find(forceTargetPath) : nullptr;
    if (!forceTargetTransform) {
        Log::Warning("Engine::ParticleSystem '" + sceneObject().Name() +
                     "': no transform at the force target path '" + forceTargetPath +
                     "' from its parent; its particles are not pulled");
    }
}

void ParticleSystem::Play() {
    // A system already playing keeps its clock. A fresh start resets time and credit but neither
    // live particles nor the random generator, so a replay continues the random sequence.
    if (playing)
        return;
    playing = true;
    emitting = true;
    time = 0.0;
    emissionCredit = 0.0;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    emitting = false;
    if (clear)
        Clear();
}

std::int32_t ParticleSystem::Emit(std::int32_t count) {
    // Ignores the rate, its credit and the playing flag, so a stopped system can still give
    // bursts, which Step goes on moving.
    return Spawn(count);
}

std::int32_t ParticleSystem::CollisionEventsWith(const SceneObject& object) const {
    // Matches by object id, so hits on several colliders of one object are counted together.
    const auto count =
        std::count_if(buffers.collisionEvents.begin(), buffers.collisionEvents.end(),
                      [&](const ParticleCollisionEvent& e) { return e.sceneObject.Id() == object.Id(); });
    return static_cast<std::int32_t>(count);
}

std::int32_t ParticleSystem::CollisionEventsWith(const SceneObject& object,
                                                 std::vector<ParticleCollisionEvent>& events) const {
    events.clear();
    for (const ParticleCollisionEvent& e : buffers.collisionEvents) {
        if (e.sceneObject.Id() == object.Id())
            events.push_back(e);
    }
    return static_cast<std::int32_t>(events.size());
}

void ParticleSystem::OnCreate() {
    // Zero stands for no fixed seed, so the drawn range starts at 1. Play and OnEnable do not seed
    // again.
    const std::int32_t seed =
        randomSeed != 0 ? randomSeed : Random::Range(1, std::numeric_limits<std::int32_t>::max());
    random = SeededRandom(static_cast<std::uint64_t>(seed));
}

void ParticleSystem::OnEnable() {
    Runtime::Current().Service<ParticleWorld>().Add(*this);
    FindForceTarget();
    if (playOnEnable)
        Play();
}

// An inactive system keeps nothing alive: enabling it again starts from empty.
void ParticleSystem::OnDisable() {
    Runtime::Current().Service<ParticleWorld>().Remove(*this);
    Stop(true);
}

void ParticleSystem::OnDestroy() {
    // Without capacity the system has never emitted and has no storage to pass on.
    if (buffers.particles.capacity() > 0)
        Runtime::Current().Service<ParticleWorld>().KeepBuffers(buffers);
}

void ParticleSystem::Step(float deltaTime) {
    buffers.collisionEvents.clear();
    buffers.hitObjects.clear();
    const float dt = std::max(deltaTime, 0.0f);
    // Runs before the playing test, so particles fly on after Stop, and before emission, so new
    // particles stay unaged at their starting points until the next step.
    Advance(dt);
    if (!playing)
        return;
    if (emitting)
        RunEmission(dt);
    // time stands still once emitting is false, so it stays past the duration and later steps come
    // back here until the last particle is gone.
    if (!looping && time >= duration) {
        emitting = false;
        if (buffers.particles.empty())
            playing = false;
    }
}

void ParticleSystem::Advance(float dt) {
    // A system between bursts has nothing to move; its force target need not be looked at.
    if (buffers.particles.empty())
        return;
    // The drag factor stays positive however long the step: drag 2 over 0.5 s gives 1 / (1 + 1) =
    // 0.5. A plain 1 - drag * dt would go negative in a long step and reverse the velocity.
    Motion motion{gravity, glm::vec3(0.0f), forceStrength, 1.0f / (1.0f + drag * dt), dt};
    bool pulled = forceStrength != 0.0f;
    if (forceTarget == ParticleForceTarget::Point) {
        motion.target = forceTargetPoint;
    } else if (Transform* followed = forceTargetTransform.Get();
               forceTarget != ParticleForceTarget::None && followed) {
        motion.target = followed->Position();
    } else {
        pulled = false;
    }
    const bool colliding = collisionEnabled;
    // Sized before the data pointers are taken below, because resizing may move the storage. One
    // slot per particle is enough, as Move can only drop some.
    if (colliding)
        buffers.starts.resize(buffers.particles.size());
    // The box starts inside out, so the first path sets both corners.
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
    Particle* const particles = buffers.particles.data();
    const std::size_t count = buffers.particles.size();
    glm::vec3* const starts = buffers.starts.data();
    std::size_t kept = 0;
    if (pulled)
        kept = colliding ? Move<true, true>(particles, count, motion, starts, low, high)
                         : Move<true, false>(particles, count, motion, starts, low, high);
    else
        kept = colliding ? Move<false, true>(particles, count, motion, starts, low, high)
                         : Move<false, false>(particles, count, motion, starts, low, high);
    buffers.particles.resize(kept);
    if (!colliding || kept == 0)
        return;
    // One box query over every path of the step finds the colliders near enough to matter, none mostly; a
    // path that passes outside all of their bounding boxes cannot hit one and is spared its ray.
    std::array<Collider*, NearColliders> nearby{};
    // An axis spanning 1 to 3 gives a centre of 2 and a half extent of 1.01.
    const glm::vec3 half = (high - low) * 0.5f + glm::vec3(SweepPadding);
    const auto found = static_cast<std::size_t>(Physics::OverlapBoxNonAlloc(
        low + (high - low) * 0.5f, half, nearby, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), collidesWith,
        QueryTriggerInteraction::Ignore));
    if (found == 0)
        return;
    // A full list may have left colliders out: then every path is tested.
    const bool bounded = found < NearColliders;
    std::array<BoundingBox, NearColliders> bounds;
    for (std::size_t c = 0; c < found; ++c)
        bounds[c] = BoundingBox::Of(*nearby[c]);
    const auto mayHit = [&](const glm::vec3& from, const glm::vec3& to) {
        return !bounded || std::any_of(bounds.begin(), bounds.begin() + static_cast<std::ptrdiff_t>(found),
                                       [&](const BoundingBox& bound) { return bound.Meets(from, to); });
    };
    // Compacts a second time, now dropping particles killed by a hit. Each is written back even if
    // none was dropped, because a bounce changes the copy; starts is not compacted, so it is read
    // at i.
    kept = 0;
    for (std::size_t i = 0; i < buffers.particles.size(); ++i) {
        Particle particle = buffers.particles[i];
        const glm::vec3 start = buffers.starts[i];
        if (mayHit(start, particle.position) && Collide(particle, start))
            continue;
        buffers.particles[kept++] = particle;
    }
    buffers.particles.resize(kept);
}

bool ParticleSystem::Collide(Particle& particle, glm::vec3 start) {
    const glm::vec3 path = particle.position - start;
    const float length = glm::length(path);
    RaycastHit hit;
    // The length test comes first so that path is never divided by zero. The ray ends where this
    // step's path ends, leaving colliders further on to later steps.
    if (length <= 1e-6f || !Physics::Raycast(Ray{start, path / length}, hit, length, collidesWith,
                                             QueryTriggerInteraction::Ignore)) {
        return false;
    }
    SceneObject& object = hit.collider->sceneObject();
    // Recorded before the response, so the event holds the impact velocity. Every hit adds an
    // event, but an object is queued once per step: ten particles on one crate make ten events and
    // one push.
    buffers.collisionEvents.push_back({object, *hit.collider, hit.point, hit.normal, particle.velocity});
    if (std::find(buffers.hitObjects.begin(), buffers.hitObjects.end(), object.Id()) ==
        buffers.hitObjects.end()) {
        buffers.hitObjects.push_back(object.Id());
        Runtime::Current().Service<ParticleHitQueue>().Push(sceneObject(), object);
    }
    if (collisionResponse == ParticleCollisionResponse::Kill)
        return true;
    // With normal (0, 1, 0) and bounce 0.5, a velocity of (3, -4, 0) becomes (1.5, 2, 0). The rest
    // of this step's path is given up, and the next step starts from the surface.
    particle.velocity = glm::reflect(particle.velocity, hit.normal) * bounce;
    particle.position = hit.point + hit.normal * BounceOffset;
    return false;
}

void ParticleSystem::RunEmission(float dt) {
    const double cycle = duration;
    double window = dt;
    if (looping) {
        // The clock wraps but the whole dt still emits, so nothing is lost at the seam: 4.9 s plus
        // 0.25 s in a 5 s cycle leaves 0.15 s. fmod by zero would give NaN, hence the guard.
        time = cycle > 0.0 ? std::fmod(time + dt, cycle) : 0.0;
    } else {
        // Only the part of the step inside the cycle emits: from 4.9 s, a 0.25 s step in a 5 s
        // cycle counts as 0.1 s. This needs the time from before the step.
        window = std::min(time + dt, cycle) - std::min(time, cycle);
        time += dt;
    }
    emissionCredit += static_cast<double>(rateOverTime) * std::max(window, 0.0);
    // Fractions carry over: at 10 per second, a 0.25 s step earns 2.5, emits 2 and keeps 0.5, so
    // the next emits 3. The slack can push due just above the credit, so the remainder is held at
    // 0.
    const double due = std::floor(emissionCredit + EmissionSlack);
    emissionCredit = std::max(emissionCredit - due, 0.0);
    // Bounded first, since converting a double beyond the integer's range is undefined.
    Spawn(static_cast<std::int32_t>(
        std::min(due, static_cast<double>(std::numeric_limits<std::int32_t>::max()))));
}

std::int32_t ParticleSystem::Spawn(std::int32_t count) {
    // The difference is negative when the maximum was lowered below the live count. The clamp also
    // turns a negative request into 0.
    const std::int32_t room = std::max(maxParticles - ParticleCount(), 0);
    const std::int32_t emitted = std::clamp(count, 0, room);
    if (emitted == 0)
        return 0;
    // Room for the most it may hold, at once: one allocation at most for the system's life in place of a
    // doubling series as it first fills, frame after frame; none where a destroyed system's storage is lent.
    const std::size_t most = std::bit_ceil(
        std::clamp(static_cast<std::size_t>(maxParticles), ParticleBuffers::LeastRoom, ReservedParticles));
    // A loan replaces buffers whole, so it is taken only while there is no storage to lose. The
    // check after it covers a loan that found nothing, and collision or a larger maximum set
    // since.
    if (buffers.particles.capacity() == 0)
        Runtime::Current().Service<ParticleWorld>().LendBuffers(buffers, most, collisionEnabled);
    if (!buffers.HasRoom(most, collisionEnabled))
        buffers.Reserve(most, collisionEnabled);
    const Transform& emitter = transform();
    const glm::vec3 origin = emitter.Position();
    const glm::quat rotation = emitter.Rotation();
    const float angle = shapeAngle * Pi / 180.0f;
    for (std::int32_t i = 0; i < emitted; ++i) {
        glm::vec3 local{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        switch (shape) {
            case EmitterShape::Point:
                break;
            case EmitterShape::Sphere:
                direction = RandomDirection();
                // Volume grows with the cube of the radius, so the cube root fills the sphere
                // evenly: a draw of 0.125 lands at half the radius, which encloses an eighth of
                // the volume.
                local = direction * (shapeRadius * std::cbrt(NextFloat()));
                break;
            case EmitterShape::Cone: {
                const float reach = std::sqrt(NextFloat());  // uniform over the disc
                const float around = 2.0f * Pi * NextFloat();
                local = glm::vec3(std::cos(around), std::sin(around), 0.0f) * (shapeRadius * reach);
                // The same reach sets offset and tilt: with a 25 degree angle, a draw of 0.25
                // gives reach 0.5 and a tilt of 12.5 degrees.
                const float spread = angle * reach;
                direction = {std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around),
                             std::cos(spread)};
                break;
            }
        }
        Particle particle;
        particle.position = origin + rotation * local;
        particle.velocity = rotation * direction * startSpeed;
        particle.color = startColor;
        particle.size = startSize;
        particle.lifetime = startLifetime;
        buffers.particles.push_back(particle);
    }
    return emitted;
}

glm::vec3 ParticleSystem::RandomDirection() {
    // Bands of equal height on a sphere have equal area, so an even z gives even directions; z =
    // 0.6 gives r = 0.8. Changing the order or number of draws changes what a fixed seed produces.
    const float z = 2.0f * NextFloat() - 1.0f;
    const float around = 2.0f * Pi * NextFloat();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(around), r * std::sin(around), z};
}

void ParticleSystem::ReserveCopies(std::size_t count) {
    Runtime::Current().Service<ParticleWorld>().StockSystems(count);
}

// Lists the authored settings only; playback state such as time, emissionCredit and buffers stays
// out.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Name("Engine::ParticleSystem")
        .Field<&ParticleSystem::duration>("duration")
        .Field<&ParticleSystem::looping>("looping")
        .Field<&ParticleSystem::startLifetime>("startLifetime")
        .Field<&ParticleSystem::startSpeed>("startSpeed")
        .Field<&ParticleSystem::startSize>("startSize")
        .Field<&ParticleSystem::startColor>("startColor")
        .Field<&ParticleSystem::gravity>("gravity")
        .Field<&ParticleSystem::drag>("drag")
        .Field<&ParticleSystem::playOnEnable>("playOnEnable")
        .Field<&ParticleSystem::rateOverTime>("rateOverTime")
        .Field<&ParticleSystem::maxParticles>("maxParticles")
        .Field<&ParticleSystem::shape>("shape")
        .Field<&ParticleSystem::shapeRadius>("shapeRadius")
        .Field<&ParticleSystem::shapeAngle>("shapeAngle")
        .Field<&ParticleSystem::forceTarget>("forceTarget")
        .Field<&ParticleSystem::forceTargetPoint>("forceTargetPoint")
        .Field<&ParticleSystem::forceTargetTransform>("forceTargetTransform")
        .Field<&ParticleSystem::forceTargetPath>("forceTargetPath")
        .Field<&ParticleSystem::forceStrength>("forceStrength")
        .Field<&ParticleSystem::collisionEnabled>("collisionEnabled")
        .Field<&ParticleSystem::collidesWith>("collidesWith")
        .Field<&ParticleSystem::collisionResponse>("collisionResponse")
        .Field<&ParticleSystem::bounce>("bounce")
        .Field<&ParticleSystem::randomSeed>("randomSeed")
        .Method<&ParticleSystem::Play>("Play")
        .Method<&ParticleSystem::Stop>("Stop")
        .Method<&ParticleSystem::Clear>("Clear");
}

}  // namespace Engine
