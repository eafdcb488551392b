/*
 * Checks the helpers that derive signs, booleans and floats from a supplied generator, with
 * scripted doubles placed where a comparison or a rounding decides the result. Each helper call is
 * expected to cost exactly one NextDouble() draw, so the log of draws is checked along with the
 * values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Velnor/Base/Extensions/SystemRandomExtensions.h"
#include "Velnor/Base/Runtime/Extensions/ScriptedRandom.h"

using Velnor::Base::Runtime::Extensions::SystemRandomExtensions;

namespace {

const std::vector<std::string> kOneDoubleDraw = {"NextDouble()"};

}  // namespace

TEST(SystemRandomExtensions, SignsAndBoolsSplitAtOneHalfWithOneDraw) {
    struct Case {
        double d;
        float sign;
        std::int32_t signAsInt;
        bool boolean;
    };
    // The second value is the double just below one half. Exactly 0.5 gives a positive sign and
    // true, so all three helpers share one boundary.
    const Case cases[] = {
        {0.0, -1.0f, -1, false}, {0.49999999999999994, -1.0f, -1, false}, {0.5, 1.0f, 1, true},
        {0.75, 1.0f, 1, true},   {0.99999999999999989, 1.0f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        ScriptedSeededRandom random;
        random.doubles = {c.d, c.d, c.d};
        EXPECT_EQ(SystemRandomExtensions::NextSign(random), c.sign);
        EXPECT_EQ(random.draws, kOneDoubleDraw);
        EXPECT_EQ(SystemRandomExtensions::NextSignAsInt(random), c.signAsInt);
        EXPECT_EQ(SystemRandomExtensions::NextBool(random), c.boolean);
        EXPECT_EQ(random.draws.size(), 3u);
    }
}

TEST(SystemRandomExtensions, NextFloatRoundsTheDrawToSinglePrecision) {
    struct Case {
        double d;
        float expected;
    };
    // 1 - 2^-25 lies halfway between 1 and the largest float below it, and the tie rounds to the
    // even neighbour, 1. 1 - 2^-23 is already a float and stays as it is.
    const Case cases[] = {
        {0.25, 0.25f},
        {1.0 - 0x1.0p-25, 1.0f},  // rounds up to 1 although the draw never reaches it
        {1.0 - 0x1.0p-23, 1.0f - 0x1.0p-23f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        ScriptedSeededRandom random;
        random.doubles = {c.d};
        EXPECT_EQ(SystemRandomExtensions::NextFloat(random), c.expected);
        EXPECT_EQ(random.draws, kOneDoubleDraw);
    }
}

TEST(SystemRandomExtensions, NextFloatInRangeScalesInSinglePrecision) {
    struct Case {
        double d;
        float min;
        float max;
        float expected;
    };
    // In the first row (3 + 1) * 0.25 - 1 = 0. In the second, d has become 1.0f before the
    // scaling, so 4 * 1 - 1 gives the maximum itself.
    const Case cases[] = {
        {0.25, -1.0f, 3.0f, 0.0f},
        {1.0 - 0x1.0p-25, -1.0f, 3.0f, 3.0f},  // the upper end, reached through the rounding of d
        {0.0, 2.0f, 5.0f, 2.0f},
        // (max - min) * f + min in floats; in doubles or as a lerp the last bit differs.
        {0.3, -3.3f, 100.3f, 0x1.bc7ae6p+4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        ScriptedSeededRandom random;
        random.doubles = {c.d};
        EXPECT_EQ(SystemRandomExtensions::NextFloat(random, c.min, c.max), c.expected);
        EXPECT_EQ(random.draws, kOneDoubleDraw);
    }
}
