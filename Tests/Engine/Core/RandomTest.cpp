/*
 * Checks seeded generator objects, which each run their own sequence, and the global draws, which
 * share one state. The global tests fix that state before comparing values, either by starting a
 * runtime with a seed or by calling InitState. A replacement generator is global too, so the test
 * that sets one takes it out again before it ends.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SeededRandom.h"

TEST(SeededRandom, SameSeedGivesTheSameSequenceWithinTheStatedRanges) {
    Engine::SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double d = a.NextDouble();
        EXPECT_EQ(d, b.NextDouble());
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        // The upper bound is exclusive: Next(-3, 4) yields -3 to 3. Both generators must make the
        // same calls in the same order to stay in step.
        const int n = a.Next(-3, 4);
        EXPECT_EQ(n, b.Next(-3, 4));
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const int big = a.Next();
        EXPECT_EQ(big, b.Next());
        EXPECT_GE(big, 0);
        EXPECT_LT(big, 0x7FFFFFFF);
        differs |= c.Next() != big;
    }
    EXPECT_TRUE(differs);
}

TEST(Random, GlobalDrawsStayInRangeAndEveryRuntimeReseeds) {
    std::vector<float> first;
    {
        Engine::Runtime runtime(Engine::RuntimeSettings{.seed = 9});
        for (int i = 0; i < 500; ++i) {
            const float v = Engine::Random::Value();
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            const float r = Engine::Random::Range(-2.0f, 2.0f);
            EXPECT_GE(r, -2.0f);
            EXPECT_LE(r, 2.0f);
            const int n = Engine::Random::Range(0, 3);
            EXPECT_GE(n, 0);
            EXPECT_LT(n, 3);
            // Only the Value draws are kept, so first[0] is the very first draw after seeding.
            first.push_back(v);
        }
    }
    // The first runtime has ended by now. Starting this one with seed 9 restarts the sequence,
    // although 1500 draws were made in between.
    Engine::Runtime again(Engine::RuntimeSettings{.seed = 9});
    EXPECT_EQ(Engine::Random::Value(), first[0]);
}

TEST(Random, AFloatRangeReachesBothEndsAndNeverPassesThem) {
    // Seeds whose first value draw is 1 and 0: found by searching the built-in generator's sequence.
    const std::uint64_t drawsOne = 14066656;
    const std::uint64_t drawsZero = 10280323;
    Engine::Random::InitState(drawsOne);
    ASSERT_EQ(Engine::Random::Value(), 1.0f);
    Engine::Random::InitState(drawsZero);
    ASSERT_EQ(Engine::Random::Value(), 0.0f);

    struct Case {
        float min;
        float max;
    };
    // min + (max - min) × 1 in floats rounds above max for the first, below it for the others.
    const Case cases[] = {{-0.1f, 0.2f}, {1.1f, 3.3f}, {-2.5f, 7.9f}, {-1.0f, 0.01f}, {3.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " to " << c.max);
        // Each draw moves the state on, so the seed is set again before each Range call.
        Engine::Random::InitState(drawsOne);
        EXPECT_EQ(Engine::Random::Range(c.min, c.max), c.max);
        Engine::Random::InitState(drawsZero);
        EXPECT_EQ(Engine::Random::Range(c.min, c.max), c.min);
    }
}

TEST(Random, ATestGeneratorReplacesTheBuiltInOneUntilRemoved) {
    struct Half : Engine::Random::Generator {
        float Value() override { return 0.5f; }
        float Range(float min, float) override { return min; }
        std::int32_t Range(std::int32_t min, std::int32_t) override { return min; }
    } half;
    Engine::Random::SetGenerator(&half);
    EXPECT_EQ(Engine::Random::Value(), 0.5f);
    // The generator was passed by address and lives on this stack frame, so it must be removed
    // before the test returns.
    Engine::Random::SetGenerator(nullptr);
    Engine::Random::InitState(1);
    EXPECT_NE(Engine::Random::Value(), 0.5f);
}
