/*
 * Drives a particle system against one box wall through whole runtime ticks and checks what a
 * collision leaves behind. A step stores collision events on the system, and the queued
 * notification reaches the hit object's receivers at the start of the next tick, while those
 * events can still be read; that tick's own step then replaces them. Receivers write to a shared
 * journal or add to a counter, so the tests compare order, frame numbers and totals. The last
 * tests count allocations, so everything that may allocate has to run before the counter is made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/IParticleHitReceiver.h"
#include "Engine/Particles/ParticleHitQueue.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Support/AllocationCounter.h"

namespace {

// At 10 m/s a particle moves 1/6 m in each tick, so the exact frame numbers expected below depend
// on this value.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWallLayer = 30;

// Writes "<tag> hit by <system> x<events>@<frame>" for each notification and, when asked, "<tag>
// OnFrame@<frame>".
class HitRecorder : public Engine::Component, public Engine::IParticleHitReceiver {
public:
    // Keeps the address of the list, not a copy, so several recorders can write to one journal and
    // their entries show the order of delivery.
    HitRecorder(std::vector<std::string>& log, std::string name) : journal(&log), tag(std::move(name)) {}

    void OnParticleHit(Engine::SceneObject& system) override {
        const auto* particles = system.GetComponent<Engine::ParticleSystem>();
        journal->push_back(tag + " hit by " + system.Name() + " x" +
                           std::to_string(particles->CollisionEventsWith(sceneObject())) + At());
        // Throws only after the entry is written, so the journal proves that the failing receiver
        // was called.
        if (throws)
            throw std::runtime_error("receiver failed");
    }

    bool throws = false;
    bool recordFrames = false;

protected:
    void OnFrame() override {
        if (recordFrames)
            journal->push_back(tag + " OnFrame" + At());
    }

private:
    // The count already includes the tick in progress: after 29 finished ticks, whatever runs
    // inside the next one is marked "@30".
    static std::string At() { return "@" + std::to_string(Engine::Runtime::Current().FrameCount()); }

    std::vector<std::string>* journal;
    std::string tag;
};

// Adds up the events it hears of, without allocating.
class HitCounter : public Engine::Component, public Engine::IParticleHitReceiver {
public:
    void OnParticleHit(Engine::SceneObject& system) override {
        events += system.GetComponent<Engine::ParticleSystem>()->CollisionEventsWith(sceneObject());
    }
    int events = 0;
};

// A wall across +Z, 5 m ahead of systems at the origin that shoot straight at it at 10 m/s.
class ParticleCollisionTest : public ::testing::Test {
protected:
    // The box is 0.5 m thick around z = 5, so its faces lie at 4.75 and 5.25. It spans x from -2
    // to 2, which leaves room for shooters placed at -1 and 1.
    ParticleCollisionTest() {
        wall.SetLayer(kWallLayer);
        wall.transform().SetPosition({0, 0, 5});
        wall.AddComponent<Engine::BoxCollider>().SetSize({4, 4, 0.5f});
    }

    // With a rate of zero only Emit makes particles, and the lifetime of 5 s outlasts the runs of
    // single shots, so a particle that disappears there has hit something. Tests that need a
    // stream or another mask override these settings on the returned system.
    Engine::ParticleSystem& Shooter(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
        Engine::SceneObject& object = runtime.CreateObject(name);
        object.transform().SetPosition(position);
        auto& system = object.AddComponent<Engine::ParticleSystem>();
        system.SetShape(Engine::EmitterShape::Point);
        system.SetRateOverTime(0.0f);
        system.SetStartSpeed(10.0f);
        system.SetStartLifetime(5.0f);
        system.SetCollisionEnabled(true);
        system.SetCollidesWith(Engine::LayerMask::Of(kWallLayer));
        return system;
    }
    // Ticks until no particle of `system` is left (at most 2 s); returns the frame that emptied it.
    std::uint64_t RunUntilEmpty(const Engine::ParticleSystem& system) {
        // The limit keeps a test from hanging when particles miss: they live for 5 s, so the loop
        // then ends after 120 ticks with some still alive. A system that is already empty is not
        // ticked at all.
        for (int i = 0; i < 120 && system.ParticleCount() > 0; ++i)
            runtime.Tick(kFrame);
        return runtime.FrameCount();
    }

    // Must stay declared before the wall, whose initializer creates an object in it. The journal
    // is destroyed before the runtime, so a recorder must not write to it while the runtime is
    // torn down.
    Engine::Runtime runtime;
    Engine::SceneObject& wall = runtime.CreateObject("wall");
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(ParticleCollisionTest, ParticlesThatReachAColliderCountOneEventEachAndDie) {
    auto& system = Shooter("coins");
    system.Emit(3);
    const std::uint64_t hitFrame = RunUntilEmpty(system);
    EXPECT_EQ(system.ParticleCount(), 0);
    // After 28 ticks a particle has covered 4.67 m and after 29 it would be at 4.83 m, so the 29th
    // step is the first to cross the face at 4.75 m.
    EXPECT_EQ(hitFrame, 29u) << "the wall's face is 4.75 m away";
    ASSERT_EQ(system.CollisionEventsWith(wall), 3);
    const Engine::ParticleCollisionEvent& event = system.CollisionEvents()[0];
    EXPECT_EQ(event.sceneObject.Get(), &wall);
    EXPECT_EQ(event.collider.Get(), wall.GetComponent<Engine::BoxCollider>());
    EXPECT_NEAR(event.intersection.z, 4.75f, 1e-3f);
    EXPECT_NEAR(event.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(event.velocity.z, 10.0f, 1e-4f);
    // Starts with one default event in the list, so a size of 3 rather than 4 shows that the call
    // replaces old contents instead of appending.
    std::vector<Engine::ParticleCollisionEvent> events{{}};
    EXPECT_EQ(system.CollisionEventsWith(wall, events), 3);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(system.CollisionEventsWith(system.sceneObject()), 0);

    runtime.Tick(kFrame);
    EXPECT_EQ(system.CollisionEventsWith(wall), 0) << "events are those of the last step only";
}

TEST_F(ParticleCollisionTest, TheHitObjectsReceiversHearOfItBeforeOnFrameOfTheNextFrame) {
    auto& first = wall.AddComponent<HitRecorder>(journal, "first");
    first.recordFrames = true;
    // Sits between the two enabled receivers, so the expected journal shows both that it is
    // skipped and that the others keep their order.
    wall.AddComponent<HitRecorder>(journal, "off").SetEnabled(false);
    wall.AddComponent<HitRecorder>(journal, "second");
    runtime.CreateObject("bystander").AddComponent<HitRecorder>(journal, "bystander");
    auto& left = Shooter("left", {-1, 0, 0});
    auto& right = Shooter("right", {1, 0, 0});
    left.Emit(2);
    right.Emit(1);
    // Both systems are equally far from the wall, so waiting for the left one also brings the
    // right one's hit in the same step.
    RunUntilEmpty(left);
    ASSERT_EQ(runtime.FrameCount(), 29u);
    // Drops the OnFrame entries of frames 1 to 29, leaving just the two ticks that follow.
    journal.clear();
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    // Delivery goes system by system, and for each system through the wall's receivers in the
    // order they were added. Frame 31 holds no hit entries, so a notification is delivered once.
    EXPECT_EQ(journal, (std::vector<std::string>{"first hit by left x2@30", "second hit by left x2@30",
                                                 "first hit by right x1@30", "second hit by right x1@30",
                                                 "first OnFrame@30", "first OnFrame@31"}));
}

TEST_F(ParticleCollisionTest, AFailingReceiverIsLoggedAndDeliveryGoesOn) {
    wall.AddComponent<HitRecorder>(journal, "failing").throws = true;
    wall.AddComponent<HitRecorder>(journal, "next");
    auto& system = Shooter("coins");
    system.Emit(1);
    RunUntilEmpty(system);
    // Opened after the flight, so the single entry expected below can only come from the tick that
    // delivers the hit.
    Engine::Log::Capture capture;
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"failing hit by coins x1@30", "next hit by coins x1@30"}));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, Engine::LogLevel::Exception);
}

TEST_F(ParticleCollisionTest, HitsOfADestroyedSystemOrOnAnInactiveObjectAreDropped) {
    wall.AddComponent<HitRecorder>(journal, "wall");
    auto& gone = Shooter("gone");
    gone.Emit(1);
    RunUntilEmpty(gone);
    // The hit is already queued here, so the next tick meets an entry whose system no longer
    // exists.
    runtime.DestroyImmediate(gone.sceneObject());
    runtime.Tick(kFrame);

    auto& hidden = Shooter("hidden");
    hidden.Emit(1);
    RunUntilEmpty(hidden);
    // Exactly one: the hit of the destroyed system has left the queue and does not add to this
    // count.
    EXPECT_EQ(runtime.Service<Engine::ParticleHitQueue>().PendingCount(), 1u);
    wall.SetActive(false);
    runtime.Tick(kFrame);
    // Covers both halves of the test, as the journal is not cleared in between.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(runtime.Service<Engine::ParticleHitQueue>().PendingCount(), 0u);
}

TEST_F(ParticleCollisionTest, OnlyCollidersInTheLayerMaskAndNotTriggersStopParticles) {
    struct Case {
        const char* name;
        Engine::LayerMask mask;
        bool trigger;
        bool hits;
    };
    const Case cases[] = {
        {"in the mask", Engine::LayerMask::Of(kWallLayer), false, true},
        {"everything", Engine::LayerMask::Everything(), false, true},
        {"another layer", Engine::LayerMask::Of(3), false, false},
        {"a trigger", Engine::LayerMask::Of(kWallLayer), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall.GetComponent<Engine::BoxCollider>()->SetIsTrigger(c.trigger);
        auto& system = Shooter("system");
        system.SetCollidesWith(c.mask);
        system.Emit(1);
        int events = 0;
        for (int i = 0; i < 60; ++i) {
            runtime.Tick(kFrame);
            // Summed every tick because a system keeps the events of its last step only; a single
            // read after the loop would miss the hit.
            events += system.CollisionEventsWith(wall);
        }
        EXPECT_EQ(events, c.hits ? 1 : 0);
        EXPECT_EQ(system.ParticleCount(), c.hits ? 0 : 1);
        if (!c.hits) {
            // In 60 ticks a free particle gets to about z = 10, well behind the far face at 5.25.
            EXPECT_GT(system.Particles()[0].position.z, 5.5f) << "it flew through";
        }
        // Removes the system so that its particle does not fly on through the following cases.
        runtime.DestroyImmediate(system.sceneObject());
    }
}

TEST_F(ParticleCollisionTest, ABouncingParticleTurnsBackWithTheBounceShareOfItsSpeed) {
    auto& system = Shooter("ball");
    system.SetCollisionResponse(Engine::ParticleCollisionResponse::Bounce);
    system.SetBounce(0.5f);
    system.Emit(1);
    int events = 0;
    for (int i = 0; i < 60; ++i) {
        runtime.Tick(kFrame);
        events += system.CollisionEventsWith(wall);
    }
    // One event in 60 ticks also shows that the particle leaves the face after bouncing and is not
    // caught by it again.
    EXPECT_EQ(events, 1);
    ASSERT_EQ(system.ParticleCount(), 1);
    // Half of 10 m/s, with the sign turned because the face looks along -Z. From frame 29 on it
    // travels back at 5 m/s and ends near z = 2.2.
    EXPECT_NEAR(system.Particles()[0].velocity.z, -5.0f, 1e-4f);
    EXPECT_LT(system.Particles()[0].position.z, 4.75f);
}

TEST_F(ParticleCollisionTest, SteadyStateFramesWithCollisionsAllocateNothing) {
    auto& heard = wall.AddComponent<HitCounter>();
    for (int i = 0; i < 3; ++i) {
        auto& system = Shooter("stream", {static_cast<float>(i) - 1.0f, 0, 0});
        system.SetRateOverTime(120.0f);
        system.SetShape(Engine::EmitterShape::Cone);
        system.SetShapeRadius(0.2f);
        system.SetStartLifetime(1.0f);  // those that miss the wall die soon, so the population settles
    }
    // Three seconds, or three lifetimes, let the storage and the hit queue reach their full size
    // before counting starts.
    for (int i = 0; i < 180; ++i)
        runtime.Tick(kFrame);
    const int before = heard.events;
    Testing::AllocationCounter counter;
    for (int i = 0; i < 120; ++i)
        runtime.Tick(kFrame);
    EXPECT_EQ(counter.Count(), 0u);
    // The three streams emit about 720 particles in the 120 counted ticks, so 300 hits leave ample
    // room for those that miss.
    EXPECT_GT(heard.events, before + 300);
}

// A burst made for every reward, once an earlier one was destroyed, takes over that one's storage: its
// emission, flight and hits allocate nothing.
TEST_F(ParticleCollisionTest, ABurstMadeAfterAnotherWasDestroyedAllocatesNothing) {
    auto& heard = wall.AddComponent<HitCounter>();
    // One cycle gives 0.2 s * 60 = 12 particles. The lambda returns a pointer because its deduced
    // return type would otherwise be a copy of the system.
    const auto burst = [&] {
        auto& system = Shooter("burst");
        system.SetLooping(false);
        system.SetDuration(0.2f);
        system.SetRateOverTime(60.0f);
        return &system;
    };
    // One second is enough: the last particle starts at about 0.2 s and needs 0.475 s to the wall,
    // and its hit is delivered one tick later.
    const auto flyOut = [&] {
        for (int i = 0; i < 60; ++i)
            runtime.Tick(kFrame);
    };
    Engine::ParticleSystem* first = burst();
    flyOut();
    Engine::DestroyImmediate(first->sceneObject());
    const int heardBefore = heard.events;
    Engine::ParticleSystem* second = burst();
    // Made after the second burst exists, so creating its object and component may allocate; the
    // claim covers emission, flight and hits.
    Testing::AllocationCounter counter;
    flyOut();
    EXPECT_EQ(counter.Count(), 0u);
    // The counter started at zero, so the earlier total is exactly what the first burst scored.
    EXPECT_EQ(heard.events - heardBefore, heardBefore) << "the second burst hits as the first did";
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(ParticleCollisionTest, ABurstTakesTheKeptStorageThatFitsItNotTheLastOneKept) {
    const auto shooter = [&](const char* name, bool colliding, std::int32_t most) {
        auto& system = Shooter(name);
        system.SetCollisionEnabled(colliding);
        system.SetMaxParticles(most);
        return &system;
    };
    Engine::ParticleSystem* large = shooter("large", true, 100);
    Engine::ParticleSystem* small = shooter("small", false, 4);
    // Both systems emit so that each has storage of its own to leave behind.
    large->Emit(1);
    small->Emit(1);
    // The order matters: the small system goes last, so taking the most recently kept storage
    // would be the wrong pick for the next one.
    Engine::DestroyImmediate(large->sceneObject());
    Engine::DestroyImmediate(small->sceneObject());
    Engine::ParticleSystem* again = shooter("again", true, 100);
    runtime.Tick(kFrame);

    Testing::AllocationCounter counter;
    again->Emit(1);
    runtime.Tick(kFrame);
    EXPECT_EQ(counter.Count(), 0u) << "the small system's storage would have had to grow";
}
