#include <benchmark/benchmark.h>

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleHitQueue.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSystems = 10;
constexpr int kParticlesPerSystem = 500;
constexpr int kColliders = 50;

enum Colliders { None = 0, InTheSpray = 1, Aside = 2 };

// Ten fountains of 500 live particles each. With colliders in the spray, 50 boxes stand where the particles
// fly, and particles that reach one die and are replaced at the emission rate; set aside, the boxes stand
// 50 m away, so that every step's rays are spared by the box query around the step's paths.
void FillScene(Engine::Runtime& runtime, Colliders colliders) {
    for (int i = 0; i < kSystems; ++i) {
        Engine::SceneObject& object = runtime.CreateObject("fountain");
        object.transform().SetPosition({static_cast<float>(i) * 4.0f, 0, 0});
        object.transform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));  // up
        auto& system = object.AddComponent<Engine::ParticleSystem>();
        system.SetShape(Engine::EmitterShape::Cone);
        system.SetShapeAngle(30.0f);
        system.SetShapeRadius(0.5f);
        system.SetStartSpeed(8.0f);
        system.SetStartLifetime(1.0f);
        system.SetRateOverTime(static_cast<float>(kParticlesPerSystem));
        system.SetMaxParticles(kParticlesPerSystem);
        system.SetGravity({0, -9.81f, 0});
        system.SetCollisionEnabled(colliders != None);
    }
    if (colliders != None) {
        const float away = colliders == Aside ? 50.0f : 0.0f;
        for (int i = 0; i < kColliders; ++i) {
            Engine::SceneObject& box = runtime.CreateObject("box");
            box.transform().SetPosition(
                {static_cast<float>(i % 10) * 4.0f, 2.0f + static_cast<float>(i / 10), 1.5f + away});
            box.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 0.5f, 1.0f});
        }
    }
}

// The particle phase of a frame and the delivery of its hits, once the population has settled.
void ParticleStep(benchmark::State& state) {
    Engine::Runtime runtime;
    FillScene(runtime, static_cast<Colliders>(state.range(0)));
    for (int i = 0; i < 120; ++i)
        runtime.Tick(kFrame);
    auto& world = runtime.Service<Engine::ParticleWorld>();
    auto& hits = runtime.Service<Engine::ParticleHitQueue>();
    std::size_t particles = 0;
    for (auto _ : state) {
        particles += world.ParticleCount();
        world.Step(kFrame);
        hits.Step(kFrame);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(particles));
    state.counters["live"] = static_cast<double>(particles) / static_cast<double>(state.iterations());
}

// The baseline for collision: one ray per particle against the same boxes, without the simulation.
void RaycastPerParticle(benchmark::State& state) {
    Engine::Runtime runtime;
    FillScene(runtime, InTheSpray);
    for (int i = 0; i < 120; ++i)
        runtime.Tick(kFrame);
    std::vector<Engine::Ray> rays;
    for (const Engine::ParticleSystem* system : runtime.FindAll<Engine::ParticleSystem>()) {
        for (const Engine::Particle& p : system->Particles())
            rays.push_back({p.position, glm::normalize(p.velocity)});
    }
    Engine::RaycastHit hit;
    for (auto _ : state) {
        for (const Engine::Ray& ray : rays)
            benchmark::DoNotOptimize(Engine::Physics::Raycast(ray, hit, 8.0f * kFrame));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rays.size()));
}

}  // namespace

BENCHMARK(ParticleStep)
    ->ArgName("colliders")
    ->Arg(None)
    ->Arg(InTheSpray)
    ->Arg(Aside)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastPerParticle)->Unit(benchmark::kMicrosecond);
