/*
 * Tests a float interval with public min and max fields: construction, queries, in-place changes,
 * random draws and text output. The constructors put the ends in order, but the fields can be set
 * directly, so inverted intervals are possible and have defined results. Random draws are checked
 * in two ways, with a scripted generator that records the calls and with seeds that produce the
 * extreme values of the real one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Velnor/Base/Math/MinMax.h"
#include "Velnor/Base/Runtime/Extensions/ScriptedRandom.h"

using Velnor::Base::Runtime::Math::MinMax;

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

}  // namespace

TEST(MinMax, ConstructorOrdersTheEnds) {
    struct Case {
        float a;
        float b;
        float min;
        float max;
    };
    const Case cases[] = {{2, 5, 2, 5}, {5, 2, 2, 5}, {3, 3, 3, 3}, {-1, -4, -4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        const MinMax range(c.a, c.b);
        EXPECT_EQ(range.min, c.min);
        EXPECT_EQ(range.max, c.max);
    }
}

TEST(MinMax, ValuesConstructorTakesTheSmallestAndLargest) {
    const std::vector<float> values = {3, -2, 8, 0};
    const MinMax range(values);
    EXPECT_EQ(range.min, -2.0f);
    EXPECT_EQ(range.max, 8.0f);

    // Nothing to take: an inverted interval that contains nothing.
    const MinMax empty(std::vector<float>{});
    EXPECT_EQ(empty.min, kLargest);
    EXPECT_EQ(empty.max, -kLargest);
    EXPECT_FALSE(empty.Contains(0.0f));
    EXPECT_FALSE(empty.Contains(kLargest));
}

TEST(MinMax, QueriesOnAClosedInterval) {
    const MinMax range(2, 4);
    struct Case {
        float value;
        bool contains;
        // The position of value between the ends, limited to 0 to 1: 3 gives (3 - 2) / 2 = 0.5,
        // while 1 would give -0.5 and is held at 0.
        float inverseLerp;
        // Here value is a part of the length and not a position: 7 gives 2 + 7 * 2 = 16.
        float scaled;
        float clamped;
    };
    // Scaling is not clamped: a part of 1.5 gives 5.
    const Case cases[] = {
        {1, false, 0, 4, 2},  {2, true, 0, 6, 2},   {3, true, 0.5f, 8, 3},  {4, true, 1, 10, 4},
        {5, false, 1, 12, 4}, {7, false, 1, 16, 4}, {1.5f, false, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(range.Contains(c.value), c.contains);
        EXPECT_EQ(range.InverseLerp(c.value), c.inverseLerp);
        EXPECT_EQ(range.GetScaledValue(c.value), c.scaled);
        EXPECT_EQ(range.Clamp(c.value), c.clamped);
    }
}

TEST(MinMax, InverseLerpOfAnEmptyIntervalIsZero) {
    // With both ends at 3 the formula would divide by zero, so 0 is returned for values below, at
    // and above the point.
    const MinMax point(3, 3);
    for (const float value : {-10.0f, 3.0f, 10.0f})
        EXPECT_EQ(point.InverseLerp(value), 0.0f);
}

TEST(MinMax, InvertedFieldsFollowTheFormulasLiterally) {
    // The fields are set by hand because the two-value constructor would put them back in order.
    MinMax inverted;
    inverted.min = 4;
    inverted.max = 2;
    EXPECT_FALSE(inverted.Contains(3));
    EXPECT_EQ(inverted.Clamp(3), 4.0f);  // below min comes first
    // (3 - 4) / (2 - 4) is 0.5, and below 4 + 0.25 * (2 - 4) is 3.5.
    EXPECT_EQ(inverted.InverseLerp(3), 0.5f);
    EXPECT_EQ(inverted.GetScaledValue(0.25f), 3.5f);
}

TEST(MinMax, OffsetAndExpandChangeTheRecordItself) {
    MinMax range(2, 4);
    // The amount is the growth of the whole width, half of it at each end: 2 to 4 becomes 1 to 5.
    MinMax& expanded = range.Expand(2);
    EXPECT_EQ(&expanded, &range);
    EXPECT_EQ(range.min, 1.0f);
    EXPECT_EQ(range.max, 5.0f);

    MinMax moved(2, 4);
    EXPECT_EQ(&moved.Offset(-1), &moved);
    EXPECT_EQ(moved.min, 1.0f);
    EXPECT_EQ(moved.max, 3.0f);

    // On a copy, the original is left as it was.
    const MinMax original(2, 4);
    MinMax copy = original;
    // Both calls return the record itself, so they chain: 2 to 4 moves to 12 to 14, then widens to
    // 11 to 15.
    copy.Offset(10).Expand(2);
    EXPECT_EQ(copy.min, 11.0f);
    EXPECT_EQ(copy.max, 15.0f);
    EXPECT_EQ(original.min, 2.0f);
    EXPECT_EQ(original.max, 4.0f);
}

TEST(MinMax, GetRandomValueIsOneGlobalFloatRangeDraw) {
    ScriptedGlobalRandom global;
    // The scripted result equals the upper end, which must come back unchanged. The log then
    // proves that a single draw was made with the interval's own ends.
    global.floatRanges = {4.0f};
    EXPECT_EQ(MinMax(2, 4).GetRandomValue(), 4.0f);
    EXPECT_EQ(global.draws, (std::vector<std::string>{"FloatRange(2, 4)"}));
}

TEST(MinMax, GetRandomValueStaysInsideItsOwnInterval) {
    // The built-in generator's first value draw is 1 with this seed and 0 with the other.
    Engine::Random::InitState(14066656);
    // In single precision, -0.1f + 1 * (0.2f + 0.1f) rounds to the float just above 0.2f, so the
    // plain formula would leave the interval. The exact comparison catches this.
    EXPECT_EQ(MinMax(-0.1f, 0.2f).GetRandomValue(), 0.2f);
    Engine::Random::InitState(10280323);
    EXPECT_EQ(MinMax(-0.1f, 0.2f).GetRandomValue(), -0.1f);
}

TEST(MinMax, ToStringUsesAtMostSevenSignificantDigits) {
    struct Case {
        float min;
        float max;
        const char* expected;
    };
    // An eighth digit forces rounding and the exponent form: 12345678 becomes 1.234568e+07, while
    // 1234567 still fits as it is.
    const Case cases[] = {
        {0.5f, 2.0f, "0.5 - 2"},
        {-1.25f, 0.1f, "-1.25 - 0.1"},
        {1.0f / 3.0f, 1234567.0f, "0.3333333 - 1234567"},
        {0.0f, 12345678.0f, "0 - 1.234568e+07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MinMax range;
        range.min = c.min;
        range.max = c.max;
        EXPECT_EQ(range.ToString(), c.expected);
    }
}
