/*
 * Compares Remainder with std::fmod bit for bit, first on chosen edge values, then on times added
 * up like playback and on random bit patterns. Every check goes through one helper, which names
 * the operands when they differ.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "Engine/Animation/LoopTime.h"

using Engine::LoopTime::Remainder;

namespace {

// Bits compared, so that a NaN matches a NaN and -0 differs from 0.
void ExpectFmodBits(float time, float duration) {
    SCOPED_TRACE(testing::Message() << time << " mod " << duration);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Remainder(time, duration)),
              std::bit_cast<std::uint32_t>(std::fmod(time, duration)));
}

}  // namespace

TEST(LoopTime, GivesTheLibraryRemainderAtEdges) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float time;
        float duration;
    };
    // The sign of the time must survive even in a zero result: -3 mod 1.5 is -0. A zero duration
    // or an infinite time gives NaN, and an infinite duration returns the time itself.
    const Case cases[] = {
        {0.0f, 1.0f},        {-0.0f, 1.0f},        {1.0f, 1.0f},    {2.0f, 1.0f},
        {0.7f, 0.7f},        {2.1f, 0.7f},         {1.4f, 0.7f},    {3.0000002f, 1.0f},
        {0.99999994f, 1.0f}, {-1.5f, 1.0f},        {-3.0f, 1.5f},   {1e7f, 0.1f},
        {16777216.0f, 1.0f}, {16777218.0f, 3.0f},  {1e30f, 1e-10f}, {3e38f, 1e38f},
        {3e38f, 3e-38f},     {tiny * 7, tiny * 2}, {1.0f, tiny},    {infinity, 1.0f},
        {1.0f, infinity},    {nan, 1.0f},          {1.0f, nan},     {1.0f, 0.0f},
        {1.0f, -0.5f},       {5.25f, -2.0f},       {0.0f, 0.0f},    {123.456f, 0.016666668f},
    };
    for (const Case& c : cases)
        ExpectFmodBits(c.time, c.duration);
}

TEST(LoopTime, GivesTheLibraryRemainderForPlayedTimes) {
    // Clip times as steps add them up, and arbitrary bit patterns of both signs.
    std::mt19937 generator(19);
    std::uniform_real_distribution<float> durations(0.01f, 10.0f);
    for (int i = 0; i < 2000; ++i) {
        const float duration = durations(generator);
        float time = 0.0f;
        for (int step = 0; step < 50; ++step) {
            // The added multiples come to 147 durations over the 50 steps, so the quotients grow
            // large.
            time += 0.02f + duration * static_cast<float>(step % 7);
            ExpectFmodBits(time, duration);
        }
    }
    std::uniform_int_distribution<std::uint32_t> bits;
    // Random bits make all exponents equally likely, so subnormal, huge, infinite and NaN operands
    // turn up too.
    for (int i = 0; i < 50000; ++i)
        ExpectFmodBits(std::bit_cast<float>(bits(generator)), std::bit_cast<float>(bits(generator)));
}
