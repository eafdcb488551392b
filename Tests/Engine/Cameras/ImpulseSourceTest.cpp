/*
 * Drives impulse sources inside a Runtime and reads the results back from the list kept by that
 * runtime's ImpulseWorld service. Each test builds its own Runtime, so the clock and the list of
 * impulses start afresh. Time moves through Tick alone, which is how the tests place a start time
 * or let an impulse run out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Cameras/ImpulseWorld.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

using Engine::ImpulseEvent;
using Engine::ImpulseWorld;
using Engine::Runtime;

TEST(ImpulseSource, StartsItsSignalNowAtThePositionWithTheVelocityEvenWhenInactive) {
    Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("Hit", nullptr, false);
    object.transform().SetPosition({4, 5, 6});
    auto& source = object.AddComponent<Engine::ImpulseSource>();
    Engine::ImpulseSignal signal;
    signal.shape = Engine::ImpulseShape::Explosion;
    signal.amplitude = 3.0f;
    source.SetSignal(signal);
    source.SetChannel({0x4u});
    // Moves the clock to 0.5 first, so that the start time checked below can't be mistaken for a
    // zero default.
    runtime.Tick(0.5f);

    // This call names its position, while the next takes {4, 5, 6} from the object's transform;
    // the list keeps them in call order.
    source.GenerateImpulseAt({1, 2, 3}, {0, -1, 0});
    source.GenerateImpulse({1, 0, 0});
    const std::vector<ImpulseEvent>& impulses = runtime.Service<ImpulseWorld>().Impulses();
    ASSERT_EQ(impulses.size(), 2u);
    EXPECT_EQ(impulses[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(impulses[0].velocity, glm::vec3(0, -1, 0));
    EXPECT_EQ(impulses[1].position, glm::vec3(4, 5, 6));
    EXPECT_DOUBLE_EQ(impulses[0].startTime, 0.5);
    EXPECT_EQ(impulses[0].signal.shape, Engine::ImpulseShape::Explosion);
    EXPECT_FLOAT_EQ(impulses[0].signal.amplitude, 3.0f);
    EXPECT_EQ(impulses[0].channel.value, 0x4u);
    EXPECT_EQ(impulses[0].source, &source);
    EXPECT_NE(impulses[0].seed, impulses[1].seed);
}

TEST(ImpulseSource, ItsImpulseSeedsFollowFromItsSeedAndStartAgainWhenItIsSet) {
    Runtime runtime;
    auto& source = runtime.CreateObject("Hit").AddComponent<Engine::ImpulseSource>();
    // Sets the seed, then makes three impulses and reads each one's seed from the back of the
    // list, where the newest stands.
    auto seeds = [&](std::int32_t seed) {
        source.SetSeed(seed);
        std::vector<std::uint32_t> drawn;
        for (int i = 0; i < 3; ++i) {
            source.GenerateImpulseAt({}, {0, -1, 0});
            drawn.push_back(runtime.Service<ImpulseWorld>().Impulses().back().seed);
        }
        return drawn;
    };
    const std::vector<std::uint32_t> first = seeds(11);
    EXPECT_EQ(seeds(11), first);
    EXPECT_NE(seeds(12), first);
}

TEST(ImpulseSource, FinishedImpulsesAreDroppedAsNewOnesArrive) {
    Runtime runtime;
    auto& source = runtime.CreateObject("Hit").AddComponent<Engine::ImpulseSource>();
    source.GenerateImpulseAt({}, {0, -1, 0});
    runtime.Tick(1.0f);  // longer than the default signal
    source.GenerateImpulseAt({}, {0, -2, 0});
    const std::vector<ImpulseEvent>& impulses = runtime.Service<ImpulseWorld>().Impulses();
    ASSERT_EQ(impulses.size(), 1u);
    // The velocity tells which impulse is left: -2 is the second one.
    EXPECT_EQ(impulses[0].velocity, glm::vec3(0, -2, 0));
}
