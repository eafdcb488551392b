/*
 * Checks particle systems by ticking a real runtime at 60 frames per second and reading their
 * particle counts, positions, velocities and playing state. Most tests build a system with the
 * fixture, change a few settings, run a number of frames and compare with values worked out from
 * rate, duration and lifetime. Others count allocations after a warm-up, compare whole runs made
 * with equal and different seeds, or load a system from scene text. Frame counts and settings
 * belong together: changing the frame length or a lifetime shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleTypes.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A Runtime with one particle system that lives long enough to be counted.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The system is enabled as soon as it is added to the active object, so it is already playing
    // when it is returned. Speed zero keeps particles where they start, and the lifetime and
    // duration of 100 s keep particles from dying and cycles from ending in runs of a few seconds.
    // The emission rate is left at its default, so tests that count particles set it themselves.
    Engine::ParticleSystem& MakeSystem(const char* name = "system") {
        auto& system = runtime.CreateObject(name).AddComponent<Engine::ParticleSystem>();
        system.SetShape(Engine::EmitterShape::Point);
        system.SetStartSpeed(0.0f);
        system.SetStartLifetime(100.0f);
        system.SetDuration(100.0f);
        return system;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(kFrame);
    }

    Engine::Runtime runtime;
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateOverTime) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // Fractions carry over from frame to frame: at 10 per second a frame adds 1/6 of a particle,
    // so 5 frames give none and the 6th completes the first. That case sits right on the edge,
    // where rounding in the running sum must not cost a particle.
    const Case cases[] = {{10.0f, 60, 10}, {10.0f, 5, 0}, {10.0f, 6, 1}, {7.0f, 120, 14}, {0.0f, 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " per second for " << c.frames << " frames");
        auto& system = MakeSystem();
        system.SetRateOverTime(c.rate);
        Run(c.frames);
        EXPECT_EQ(system.ParticleCount(), c.expected);
        // Without this the systems of earlier cases would go on emitting in the shared runtime.
        runtime.DestroyImmediate(system.sceneObject());
    }
}

TEST_F(ParticleSystemTest, EmissionAboveTheCapIsDroppedNotPostponed) {
    auto& system = MakeSystem();
    system.SetRateOverTime(60.0f);
    system.SetMaxParticles(5);
    // At one particle per frame 30 are due, of which the cap admits 5.
    Run(30);
    EXPECT_EQ(system.ParticleCount(), 5);
    // 25 particles were turned away; raising the cap lets only the rate through, one per frame.
    system.SetMaxParticles(100);
    Run(1);
    EXPECT_EQ(system.ParticleCount(), 6);
    system.SetMaxParticles(2);
    // Six are alive against a cap of 2, so the unchanged count shows two things: no live particle
    // is removed and no new one is added.
    Run(1);
    EXPECT_EQ(system.ParticleCount(), 6) << "lowering the cap kills nothing";
}

TEST_F(ParticleSystemTest, RateTimesDurationGivesThatManyParticlesOverOneCycleCappedByTheMaximum) {
    // A burst as the coin counter sets one up: count + 2 over the duration, at most count alive.
    auto& system = MakeSystem();
    system.SetLooping(false);
    system.SetDuration(0.7f);
    // The rate is 14 / 0.7 = 20 per second. The run of 60 frames goes past the 0.7 s, so a count
    // of 14 also shows that emission stopped with the cycle.
    system.SetRateOverTime((12 + 2) / 0.7f);
    system.SetMaxParticles(100);
    Run(60);
    EXPECT_EQ(system.ParticleCount(), 14);

    auto& capped = MakeSystem();
    capped.SetLooping(false);
    capped.SetDuration(2.0f);
    // Here 5 per second over 2 s would make 10, but the cap holds the count at 8. No particle dies
    // within the 3 s run, so no place is freed for the other two.
    capped.SetRateOverTime((8 + 2) / 2.0f);
    capped.SetMaxParticles(8);
    Run(180);
    EXPECT_EQ(capped.ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, WithoutLoopingEmissionEndsWithTheDurationAndPlayingWithTheLastParticle) {
    auto& system = MakeSystem();
    system.SetLooping(false);
    system.SetDuration(1.0f);
    system.SetRateOverTime(10.0f);
    system.SetStartLifetime(0.5f);
    EXPECT_TRUE(system.IsPlaying());
    // The checks stand at frames 59 and 61 rather than 60, because the summed frame times may land
    // on either side of the 1 s duration.
    Run(59);
    EXPECT_TRUE(system.IsEmitting());
    Run(2);
    EXPECT_FALSE(system.IsEmitting());
    // Playing outlasts emitting: the last particles were born shortly before 1 s and live for
    // another 0.5 s.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GT(system.ParticleCount(), 0);
    // Brings the total to 92 frames, just past the 1.5 s at which the last particle has to be
    // gone.
    Run(31);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    Run(60);
    EXPECT_EQ(system.ParticleCount(), 0) << "a finished system emits nothing more";

    // Play starts a finished system over from time zero, with a full new cycle of emission.
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.Time(), 0.0f);
    Run(60);
    EXPECT_GT(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ALoopingSystemStartsOverEachCycleAndKeepsEmitting) {
    auto& system = MakeSystem();
    system.SetDuration(1.0f);
    system.SetRateOverTime(10.0f);
    system.SetStartLifetime(0.5f);
    Run(90);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsEmitting());
    // After 1.5 s of a 1 s cycle the clock reads 0.5, as it wraps at the duration instead of
    // growing.
    EXPECT_NEAR(system.Time(), 0.5f, 1e-3f);
    // 10 per second with a lifetime of 0.5 s keeps about 5 alive; whether the oldest has just died
    // or the newest has just been born decides between 4 and 5.
    EXPECT_GE(system.ParticleCount(), 4);
    EXPECT_LE(system.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAtOnceWhileLiveParticlesFlyOnUnlessCleared) {
    auto& system = MakeSystem();
    system.SetRateOverTime(60.0f);
    system.SetStartLifetime(0.5f);
    system.SetStartSpeed(1.0f);
    // The oldest particle is now about 0.33 s old, so none reaches its 0.5 s in the single frame
    // after the stop. That keeps the count equal and index 0 on the same particle.
    Run(20);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    const int alive = system.ParticleCount();
    const float z = system.Particles()[0].position.z;
    Run(1);
    EXPECT_EQ(system.ParticleCount(), alive);
    EXPECT_GT(system.Particles()[0].position.z, z);
    // The youngest particle was born by frame 20 and has now seen 31 more frames, which is past
    // its lifetime of 30.
    Run(30);
    EXPECT_EQ(system.ParticleCount(), 0);

    system.Play();
    Run(20);
    ASSERT_GT(system.ParticleCount(), 0);
    // Takes effect inside the call: the count is read without a tick in between.
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlaysOnEnableUnlessToldNotToAndADisabledSystemKeepsNothing) {
    // Created inactive because adding a component to an active object enables it at once, which
    // would start the system before the setting below could hold it back.
    Engine::SceneObject& object = runtime.CreateObject("quiet", nullptr, false);
    auto& quiet = object.AddComponent<Engine::ParticleSystem>();
    quiet.SetPlayOnEnable(false);
    object.SetActive(true);
    EXPECT_FALSE(quiet.IsPlaying());
    Run(60);
    EXPECT_EQ(quiet.ParticleCount(), 0);

    auto& loud = MakeSystem();
    loud.SetRateOverTime(60.0f);
    EXPECT_TRUE(loud.IsPlaying());
    Run(10);
    EXPECT_EQ(loud.ParticleCount(), 10);
    // The quiet system is counted too: being registered with the world depends on being enabled,
    // not on playing.
    EXPECT_EQ(runtime.Service<Engine::ParticleWorld>().SystemCount(), 2u);
    loud.SetEnabled(false);
    EXPECT_FALSE(loud.IsPlaying());
    EXPECT_EQ(loud.ParticleCount(), 0);
    EXPECT_EQ(runtime.Service<Engine::ParticleWorld>().SystemCount(), 1u);
    Run(10);
    EXPECT_EQ(loud.ParticleCount(), 0) << "a disabled system is not stepped";
    loud.SetEnabled(true);
    EXPECT_TRUE(loud.IsPlaying());
    Run(10);
    // Exactly 10 for 10 frames at 60 per second, so the system starts afresh and brings back
    // nothing from before it was disabled.
    EXPECT_EQ(loud.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, EmitAddsParticlesNowWithinTheCap) {
    auto& system = MakeSystem();
    system.SetRateOverTime(0.0f);
    system.SetMaxParticles(4);
    EXPECT_EQ(system.Emit(3), 3);
    // The result is the number really added: three are alive under a cap of four, so one of the
    // three asked for fits. A negative request adds nothing and does not throw.
    EXPECT_EQ(system.Emit(3), 1);
    EXPECT_EQ(system.Emit(-2), 0);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, EachShapeStartsParticlesWhereAndHowItSays) {
    auto& system = MakeSystem();
    system.SetRateOverTime(0.0f);
    system.SetStartSpeed(2.0f);
    Engine::Transform& emitter = system.transform();
    emitter.SetPosition({1, 2, 3});
    // Turning by 90 degrees about +Y carries the default forward +Z to +X. With the position off
    // the origin as well, a shape that ignored the emitter's transform would fail each check
    // below.
    emitter.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward is +X
    const glm::vec3 origin{1, 2, 3};
    const glm::vec3 forward{1, 0, 0};

    system.SetShape(Engine::EmitterShape::Point);
    // No tick follows any Emit in this test, so positions and velocities are those at birth.
    system.Emit(20);
    for (const Engine::Particle& p : system.Particles()) {
        EXPECT_LT(glm::length(p.position - origin), 1e-5f);
        EXPECT_LT(glm::length(p.velocity - forward * 2.0f), 1e-5f);
    }

    // Particles of the previous shape have to go first, since the loop below checks every live
    // particle against the new shape.
    system.Clear();
    system.SetShape(Engine::EmitterShape::Sphere);
    system.SetShapeRadius(0.5f);
    system.Emit(200);
    for (const Engine::Particle& p : system.Particles()) {
        const glm::vec3 offset = p.position - origin;
        EXPECT_LE(glm::length(offset), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // Close to the centre the offset is too short to give a reliable direction, and
        // normalizing a zero vector would yield NaN.
        if (glm::length(offset) > 1e-3f) {
            EXPECT_GT(glm::dot(glm::normalize(offset), glm::normalize(p.velocity)), 0.999f) << "outward";
        }
    }

    system.Clear();
    system.SetShape(Engine::EmitterShape::Cone);
    system.SetShapeRadius(0.25f);
    system.SetShapeAngle(30.0f);
    system.Emit(200);
    for (const Engine::Particle& p : system.Particles()) {
        const glm::vec3 offset = p.position - origin;
        EXPECT_NEAR(glm::dot(offset, forward), 0.0f, 1e-5f) << "on the disc across the forward axis";
        EXPECT_LE(glm::length(offset), 0.25f + 1e-5f);
        // A larger cosine means a smaller angle, so this allows directions up to 30 degrees from
        // forward, where the cosine is about 0.866.
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), forward), std::cos(glm::radians(30.0f)) - 1e-5f);
    }
}

TEST_F(ParticleSystemTest, GravityAndDragChangeTheVelocityEveryStep) {
    auto& system = MakeSystem();
    system.SetRateOverTime(0.0f);
    system.SetGravity({0, -10, 0});
    system.Emit(1);
    Run(60);
    EXPECT_NEAR(system.Particles()[0].velocity.y, -10.0f, 1e-3f);
    // Each step changes the velocity first and then moves by the new velocity. After n steps the
    // fall is g * dt^2 * n(n + 1) / 2, which for 60 steps is 10 * 1830 / 3600 = 5.083 m. Moving
    // before the velocity change would give the factor 59/120 instead of 61/120.
    EXPECT_NEAR(system.Particles()[0].position.y, -10.0f * 61.0f / 120.0f, 1e-3f);

    system.Clear();
    system.SetGravity({0, 0, 0});
    system.SetStartSpeed(6.0f);
    system.SetDrag(3.0f);
    system.Emit(1);
    Run(1);
    // Drag divides the velocity by 1 + drag * dt, here 6 / 1.05 = 5.714 m/s. Dividing cannot turn
    // the velocity round, however large the drag or the frame.
    EXPECT_NEAR(system.Particles()[0].velocity.z, 6.0f / (1.0f + 3.0f * kFrame), 1e-4f);
}

TEST_F(ParticleSystemTest, AForceCarriesParticlesToATargetPointOrTransform) {
    auto& system = MakeSystem();
    system.SetRateOverTime(0.0f);
    system.SetStartSpeed(3.0f);  // sideways along +Z, so the pull has to turn them
    system.SetForceStrength(40.0f);
    system.SetDrag(4.0f);
    system.SetForceTarget(glm::vec3(0, 5, 0));
    // This one particle serves the whole test: its lifetime is 100 s and the rate is zero, so
    // index 0 refers to it throughout.
    system.Emit(1);
    Run(180);
    EXPECT_LT(glm::length(system.Particles()[0].position - glm::vec3(0, 5, 0)), 0.2f);

    Engine::SceneObject& goal = runtime.CreateObject("goal");
    goal.transform().SetPosition({-4, 0, 0});
    // Passing a transform in place of a point also switches the kind of target, as the next check
    // shows.
    system.SetForceTarget(goal.transform());
    EXPECT_EQ(system.ForceTarget(), Engine::ParticleForceTarget::Transform);
    Run(180);
    EXPECT_LT(glm::length(system.Particles()[0].position - glm::vec3(-4, 0, 0)), 0.2f);
    // Only the goal moves; the system is not told, so it must read the transform's position again
    // as it steps.
    goal.transform().SetPosition({4, 0, 0});
    Run(180);
    EXPECT_LT(glm::length(system.Particles()[0].position - glm::vec3(4, 0, 0)), 0.2f) << "it follows";

    // Without a target left, the particle only slows down under drag.
    runtime.DestroyImmediate(goal);
    const glm::vec3 before = system.Particles()[0].velocity;
    Run(1);
    const glm::vec3 after = system.Particles()[0].velocity;
    // A pull still in effect would add to the velocity, so a plain division by 1 + 4/60 shows that
    // the destroyed transform is no longer used.
    EXPECT_LT(glm::length(after - before / (1.0f + 4.0f * kFrame)), 1e-5f);
    system.ClearForceTarget();
    EXPECT_EQ(system.ForceTarget(), Engine::ParticleForceTarget::None);
}

namespace {

struct Snapshot {
    // Holds one entry per system and frame, with the two systems alternating; the positions are
    // taken just once, after the last frame.
    std::vector<int> counts;
    std::vector<glm::vec3> positions;
};

// Two systems that emit from spheres for two seconds, recorded frame by frame.
Snapshot RecordRun(std::uint64_t seed) {
    // Each recording has a runtime of its own, so the seed is the only thing that can differ
    // between two runs. The positions are copied out before that runtime, and the systems in it,
    // are destroyed on return.
    Engine::Runtime runtime(Engine::RuntimeSettings{.seed = seed});
    Snapshot snapshot;
    std::vector<Engine::ParticleSystem*> systems;
    for (int i = 0; i < 2; ++i) {
        auto& system = runtime.CreateObject("system").AddComponent<Engine::ParticleSystem>();
        system.SetShape(Engine::EmitterShape::Sphere);
        system.SetRateOverTime(40.0f);
        // At 40 per second and 0.6 s of life about 24 particles are alive, so the cap of 30 does
        // not shape the counts.
        system.SetMaxParticles(30);
        system.SetStartLifetime(0.6f);
        system.SetGravity({0, -3, 0});
        systems.push_back(&system);
    }
    for (int frame = 0; frame < 120; ++frame) {
        runtime.Tick(kFrame);
        for (const Engine::ParticleSystem* system : systems)
            snapshot.counts.push_back(system->ParticleCount());
    }
    for (const Engine::ParticleSystem* system : systems) {
        for (const Engine::Particle& p : system->Particles())
            snapshot.positions.push_back(p.position);
    }
    return snapshot;
}

}  // namespace

// Uses no fixture, as every recording builds its own runtime. Positions are compared exactly,
// without a tolerance: the same seed has to repeat the same arithmetic, not merely come close.
TEST(ParticleSystem, TheSameRuntimeSeedGivesTheSameParticlesEveryRun) {
    const Snapshot first = RecordRun(7);
    const Snapshot again = RecordRun(7);
    const Snapshot other = RecordRun(8);
    EXPECT_EQ(first.counts, again.counts);
    EXPECT_EQ(first.positions, again.positions);
    EXPECT_EQ(first.counts, other.counts) << "counts follow the rate, not the draws";
    EXPECT_NE(first.positions, other.positions);
}

TEST_F(ParticleSystemTest, SettingsOutsideTheirRangesAreRefused) {
    auto& system = MakeSystem();
    EXPECT_THROW(system.SetDuration(0.0f), std::invalid_argument);
    EXPECT_THROW(system.SetDuration(-1.0f), std::invalid_argument);
    EXPECT_THROW(system.SetRateOverTime(-0.5f), std::invalid_argument);
    EXPECT_THROW(system.SetMaxParticles(-1), std::invalid_argument);
    EXPECT_THROW(system.SetStartLifetime(-1.0f), std::invalid_argument);
    EXPECT_THROW(system.SetDrag(-1.0f), std::invalid_argument);
    // Still the value the fixture set, so a refused setting leaves the old one in place.
    EXPECT_FLOAT_EQ(system.Duration(), 100.0f);
}

TEST_F(ParticleSystemTest, SteadyStateFramesAllocateNothing) {
    for (int i = 0; i < 4; ++i) {
        auto& system = MakeSystem();
        system.SetShape(Engine::EmitterShape::Cone);
        system.SetRateOverTime(200.0f);
        system.SetStartLifetime(0.5f);
        system.SetStartSpeed(3.0f);
        system.SetGravity({0, -9.81f, 0});
        system.SetForceTarget(glm::vec3(0, 4, 0));
        system.SetForceStrength(5.0f);
    }
    // Two seconds are four lifetimes, by which time each system holds a steady 100 or so particles
    // and its storage has stopped growing.
    Run(120);
    Testing::AllocationCounter counter;
    Run(120);
    EXPECT_EQ(counter.Count(), 0u);
}

// A burst made from a template fills its system over its first frames: that takes one allocation, not one
// for every doubling on the way to its maximum.
TEST_F(ParticleSystemTest, ASystemFillingUpAllocatesOnce) {
    auto& system = MakeSystem();
    system.SetRateOverTime(0.0f);
    system.SetMaxParticles(48);
    // Ticks with nothing to emit, so that first-time work of the runtime is done before counting
    // and only the filling is measured.
    Run(2);
    system.SetRateOverTime(600.0f);
    Testing::AllocationCounter counter;
    // 600 per second is 10 per frame, so the 48 places are full in the fifth frame and the rest of
    // the run tries to emit against the cap.
    Run(10);
    EXPECT_EQ(system.ParticleCount(), 48);
    EXPECT_EQ(counter.Count(), 1u);
}

// Storage kept from destroyed systems of different sizes: a new system takes one that holds its maximum,
// not merely the one kept last.
TEST_F(ParticleSystemTest, ANewSystemTakesAKeptStorageThatHoldsItsMaximum) {
    std::vector<Engine::ParticleSystem*> systems;
    // The order is deliberate: systems are destroyed in the same order below, so the storage for
    // 10 is kept last and would be too small for the burst.
    for (const std::int32_t most : {60, 10}) {
        systems.push_back(&MakeSystem());
        systems.back()->SetMaxParticles(most);
        // Filling each system to its maximum makes sure that it has storage to leave behind.
        systems.back()->Emit(most);
    }
    for (Engine::ParticleSystem* system : systems)
        runtime.DestroyImmediate(system->sceneObject());
    auto& burst = MakeSystem("burst");
    burst.SetRateOverTime(0.0f);
    burst.SetMaxParticles(60);

    Testing::AllocationCounter counter;
    burst.Emit(60);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(burst.ParticleCount(), 60);
}

TEST_F(ParticleSystemTest, APathTargetIsFoundFromTheParentWhenTheSystemIsEnabled) {
    Engine::SceneObject& hud = runtime.CreateObject("hud");
    Engine::SceneObject& counter = runtime.CreateObject("Counter", &hud.transform());
    counter.transform().SetPosition({0, 3, 0});
    // Inactive at first, so the path can be set before the system is enabled. The parent matters:
    // the path is followed from there, which makes "Counter" a sibling of the burst.
    Engine::SceneObject& burst = runtime.CreateObject("burst", &hud.transform(), false);
    auto& system = burst.AddComponent<Engine::ParticleSystem>();
    system.SetShape(Engine::EmitterShape::Point);
    system.SetRateOverTime(0.0f);
    system.SetStartSpeed(0.0f);
    system.SetForceStrength(30.0f);
    system.SetDrag(4.0f);
    {
        Engine::Log::Capture capture;
        system.SetForceTargetPath("Counter");
        // Setting a path on a system that is not yet enabled looks nothing up and so warns of
        // nothing; the search waits for the activation below.
        EXPECT_TRUE(capture.Entries().empty());
    }
    burst.SetActive(true);
    system.Emit(1);
    // The lifetime is not set in this test, so the default has to outlast these 120 frames and the
    // one at the end.
    Run(120);
    EXPECT_LT(glm::length(system.Particles()[0].position - glm::vec3(0, 3, 0)), 0.2f);

    Engine::Log::Capture capture;
    // The system is enabled by now, so the new path is looked up within the call and the warning
    // is there before any tick.
    system.SetForceTargetPath("Missing/Slot");
    EXPECT_EQ(capture.Warnings(),
              std::vector<std::string>{"Engine::ParticleSystem 'burst': no transform at the force "
                                       "target path 'Missing/Slot' from its parent; its "
                                       "particles are not pulled"});
    const glm::vec3 before = system.Particles()[0].velocity;
    Run(1);
    // Only drag acts, so a failed lookup also lets go of the target found earlier instead of
    // pulling on towards it.
    EXPECT_LT(glm::length(system.Particles()[0].velocity - before / (1.0f + 4.0f * kFrame)), 1e-5f);
}

namespace {

class ParticleTypes : public Testing::ContentTest {
protected:
    // Registration has to come before a scene is loaded, since the scene text names the component
    // type by a string.
    ParticleTypes() { Engine::RegisterParticleTypes(); }
};

}  // namespace

TEST_F(ParticleTypes, AuthoredSettingsAreRead) {
    // The object is inactive, so the system is read without being enabled. The mask 1073741824 is
    // 2^30, the single bit of layer 30, and the reference 1 points to the object with that id.
    Write("scenes/Sparks.scene.json", R"({"objects": [
        {"id": 1, "name": "Goal"},
        {"name": "Sparks", "active": false, "components": [
          {"type": "Engine::ParticleSystem", "duration": 2.5, "looping": false, "startLifetime": 1.5,
           "startSpeed": 4, "startSize": 0.25, "startColor": "#FFD700", "gravity": [0, -2, 0], "drag": 0.5,
           "playOnEnable": false, "rateOverTime": 12, "maxParticles": 40, "shape": "Sphere",
           "shapeRadius": 0.3, "shapeAngle": 10, "forceTarget": "Transform", "forceTargetPoint": [1, 2, 3],
           "forceTargetTransform": {"ref": 1}, "forceTargetPath": "Goal", "forceStrength": 7,
           "collisionEnabled": true, "collidesWith": 1073741824, "collisionResponse": "Bounce",
           "bounce": 0.25, "randomSeed": 99}]}]})");
    Engine::Scenes::Load("Sparks");
    // Has to find components on inactive objects too, as the only system in this scene sits on
    // one.
    const auto systems = Engine::FindAllLoaded<Engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), 1u);
    const Engine::ParticleSystem& s = *systems[0];
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_FALSE(s.Looping());
    EXPECT_FLOAT_EQ(s.StartLifetime(), 1.5f);
    EXPECT_FLOAT_EQ(s.StartSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(s.StartSize(), 0.25f);
    // The first two hex digits, FF, are the red part: 255 of 255 gives 1.0.
    EXPECT_FLOAT_EQ(s.StartColor().x, 1.0f);
    EXPECT_EQ(s.Gravity(), glm::vec3(0, -2, 0));
    EXPECT_FLOAT_EQ(s.Drag(), 0.5f);
    EXPECT_FALSE(s.PlayOnEnable());
    EXPECT_FLOAT_EQ(s.RateOverTime(), 12.0f);
    EXPECT_EQ(s.MaxParticles(), 40);
    EXPECT_EQ(s.Shape(), Engine::EmitterShape::Sphere);
    EXPECT_FLOAT_EQ(s.ShapeRadius(), 0.3f);
    EXPECT_FLOAT_EQ(s.ShapeAngle(), 10.0f);
    EXPECT_EQ(s.ForceTarget(), Engine::ParticleForceTarget::Transform);
    EXPECT_EQ(s.ForceTargetPath(), "Goal");
    EXPECT_FLOAT_EQ(s.ForceStrength(), 7.0f);
    EXPECT_TRUE(s.CollisionEnabled());
    EXPECT_EQ(s.CollidesWith(), Engine::LayerMask::Of(30));
    EXPECT_EQ(s.CollisionResponse(), Engine::ParticleCollisionResponse::Bounce);
    EXPECT_FLOAT_EQ(s.Bounce(), 0.25f);
    EXPECT_FALSE(s.IsPlaying());
}
