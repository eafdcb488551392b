#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleHitQueue.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Templates of streams that shoot at a wall 5 m ahead, on layer 30, at 10 m/s.
class ParticleWorldTest : public Testing::ContentTest {
protected:
    ParticleWorldTest() {
        wall.SetLayer(30);
        wall.transform().SetPosition({0, 0, 5});
        wall.AddComponent<Engine::BoxCollider>().SetSize({4, 4, 0.5f});
        // The runtime's own lists grow with as many objects as two streams make, so that what a test counts
        // is the particle world's alone.
        std::vector<Engine::SceneObject*> others;
        for (int i = 0; i < 4; ++i)
            others.push_back(&runtime.CreateObject("other"));
        for (Engine::SceneObject* other : others)
            other->AddComponent<Testing::Crate>();
        Run(1);
        for (Engine::SceneObject* other : others)
            Engine::Destroy(*other);
        Run(1);
    }

    Engine::Template<Engine::ParticleSystem> LoadStream(const std::string& name, float x) {
        const std::string path = "templates/" + name + ".template.json";
        Write(path, R"({"objects": [{"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                        R"(, 0, 0], "components": [{"type": "Engine::ParticleSystem", "shape": "Point",
                          "rateOverTime": 60, "startSpeed": 10, "startLifetime": 1, "maxParticles": 48,
                          "collisionEnabled": true, "collidesWith": 1073741824}]}]})");
        return Engine::Assets::LoadTemplate<Engine::ParticleSystem>(path);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(kFrame);
    }

    Engine::SceneObject& wall = runtime.CreateObject("wall");
};

}  // namespace

// The first copies of loaded templates take what the templates set aside as they loaded: a second system
// joining while another lives, its first emission, both hitting in one frame and their going ask the heap
// for nothing.
TEST_F(ParticleWorldTest, TheFirstSystemsOfLoadedTemplatesJoinEmitHitAndGoWithoutAllocating) {
    const auto first = LoadStream("First", -1.0f);
    const auto second = LoadStream("Second", 1.0f);
    Engine::ParticleSystem& shooting = Engine::Instantiate(first);
    Run(60);
    Engine::ParticleSystem* joining = nullptr;
    std::size_t lastHits = 0;  // by the two in the last step of their flight together
    struct Case {
        const char* phase;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"joining", [&] { joining = &Engine::Instantiate(second); }},
        {"emitting", [&] { Run(1); }},
        {"hitting together",
         [&] {
             Run(40);
             lastHits = shooting.CollisionEvents().size() * joining->CollisionEvents().size();
         }},
        {"going",
         [&] {
             Engine::Destroy(shooting.sceneObject());
             Engine::Destroy(joining->sceneObject());
             Run(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const Testing::AllocationCounter counter;
        c.act();
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_GT(lastHits, 0u);
    EXPECT_EQ(runtime.Service<Engine::ParticleWorld>().SystemCount(), 0u);
}
