/*
 * Checks what curves built from keyframes evaluate to: the cubic Hermite between keys, held values
 * outside them, steps for infinite tangents and jumps at equal times, and weighted segments shaped
 * by their handles. Later tests cover the key order under edits, tangent smoothing and the line
 * and constant factories. Each test builds its own curves, so they share no state and need no
 * order. Comparisons are exact where the result must be a key's value or a line rounded once, and
 * have a tolerance where rounding may build up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Animation/Curve.h"

using Engine::Curve;
using Engine::Keyframe;

TEST(Curve, EvaluatesTheCubicHermiteBetweenKeys) {
    // Values worked by hand from h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2,
    // h11 = s^3 - s^2, with tangents scaled by the segment's duration.
    const Curve flat({Keyframe(0, 0), Keyframe(1, 1)});
    // A key's third and fourth arguments are its arriving and leaving tangents. The segment lasts
    // 2, so the slopes 2 and -1 enter the formula as 4 and -2; a segment of length 1 would not
    // show a missing scale.
    const Curve sloped({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
    // The segments last 1 and 2, so time 2 gives the midpoint of 10 and 4 only if each segment
    // uses its own duration.
    const Curve threeKeys({Keyframe(0, 0), Keyframe(1, 10), Keyframe(3, 4)});
    struct Case {
        const Curve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&flat, 0.5f, 0.5f},       {&flat, 0.25f, 0.15625f},  // h01(1/4) = 5/32
        {&sloped, 0.5f, 0.8125f},   // s = 1/4: 9/64 * 4 + 10/64 * 1 + (-3/64) * (-2) = 52/64
        {&sloped, 1.0f, 1.25f},     // s = 1/2: 1/8 * 4 + 1/2 * 1 + (-1/8) * (-2)
        {&threeKeys, 1.0f, 10.0f},  // on a key
        {&threeKeys, 2.0f, 7.0f},   // the second segment, halfway
        {&threeKeys, 0.5f, 5.0f},   // the first segment, halfway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.expected);
    }
}

TEST(Curve, HoldsTheEndValuesOutsideItsKeysAndIsConstantWithOneKey) {
    // Tangents of 5 at both ends would carry an extrapolated curve away from 3 and 8, so the
    // equalities show that the ends are held.
    const Curve curve({Keyframe(1, 3, 5, 5), Keyframe(2, 8, 5, 5)});
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 8.0f);
    EXPECT_EQ(curve.Evaluate(99.0f), 8.0f);

    const Curve single({Keyframe(2, 7, 4, -4)});
    const float infinity = std::numeric_limits<float>::infinity();
    // NaN compares false with every key time, so the single value must come out whichever way such
    // comparisons go. The tangents 4 and -4 have no segment to shape.
    for (const float time : {-5.0f, 2.0f, 2.5f, 1000.0f, -infinity, infinity, std::nanf("")})
        EXPECT_EQ(single.Evaluate(time), 7.0f) << time;
    EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
}

TEST(Curve, InfiniteTangentsHoldAndEqualTimesJump) {
    const float infinity = std::numeric_limits<float>::infinity();
    // The infinite tangent sits on one side of the segment only, which is enough to hold the value
    // 1 until the next key is reached. Put into the Hermite formula, it would give infinity or
    // NaN.
    const Curve stepped({Keyframe(0, 1, 0, infinity), Keyframe(1, 5)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);

    // The two keys at time 1 enclose a segment of zero length, which cannot be divided by; at that
    // time the later key's 9 wins.
    const Curve jump({Keyframe(0, 0), Keyframe(1, 0), Keyframe(1, 9), Keyframe(2, 9)});
    EXPECT_EQ(jump.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(jump.Evaluate(1.0f), 9.0f);
}

TEST(Curve, WeightedSegmentsFollowTheirHandles) {
    // With weights of one third a weighted segment is the plain Hermite.
    const Curve hermite({Keyframe(0, 0, 0, 3), Keyframe(2, 1, -2, 0)});
    // The last two arguments are the arriving and leaving weights. A third puts the handles at 1/3
    // and 2/3 of the duration, which makes time run evenly along the cubic.
    const Curve thirds({Keyframe(0, 0, 0, 3, 0, 1.0f / 3.0f), Keyframe(2, 1, -2, 0, 1.0f / 3.0f, 0)});
    for (const float time : {0.1f, 0.5f, 1.0f, 1.7f})
        EXPECT_NEAR(thirds.Evaluate(time), hermite.Evaluate(time), 1e-5f) << time;

    // Handles on the chord keep the segment on it, whatever their weights.
    const Curve line({Keyframe(0, 0, 0, 2, 0, 0.9f), Keyframe(1, 2, 2, 0, 0.05f, 0)});
    // Both tangents equal the chord's slope of 2, so the handles lie at (0.9, 1.8) and (0.95,
    // 1.9), on the line itself.
    for (const float time : {0.1f, 0.3f, 0.5f, 0.9f})
        EXPECT_EQ(line.Evaluate(time), 2.0f * time) << time;

    // Heavier handles stay flat longer near the keys than the plain curve does.
    const Curve heavy({Keyframe(0, 0, 0, 0, 0, 0.9f), Keyframe(1, 1, 0, 0, 0.9f, 0)});
    const Curve plain({Keyframe(0, 0), Keyframe(1, 1)});
    // The plain curve gives 3 * 0.04 - 2 * 0.008 = 0.104 here, and the heavy one must lie below
    // it.
    EXPECT_LT(heavy.Evaluate(0.2f), plain.Evaluate(0.2f));
    // Equal weights and flat tangents make the curve symmetric about its middle, so it still
    // passes through one half.
    EXPECT_NEAR(heavy.Evaluate(0.5f), 0.5f, 1e-5f);
}

TEST(Curve, KeepsKeysInTimeOrder) {
    Curve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)});
    ASSERT_EQ(curve.KeyCount(), 3u);
    EXPECT_EQ(curve.Key(0).time, 0.0f);
    EXPECT_EQ(curve.Key(2).time, 2.0f);

    // The result is the new key's index: 1.5 goes behind the keys at 0, 1 and 2's predecessor, at
    // index 2.
    EXPECT_EQ(curve.AddKey(1.5f, 15.0f), 2u);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 11)), 2u);  // after the key already at 1
    EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0u);
    std::vector<float> values;
    for (const Keyframe& key : curve.Keys())
        values.push_back(key.value);
    EXPECT_EQ(values, (std::vector<float>{-10, 0, 10, 11, 15, 20}));

    curve.RemoveKey(0);
    EXPECT_EQ(curve.Key(0), Keyframe(0, 0));
    // The copy keeps its five keys when SetKeys replaces the curve's own list with one.
    const std::vector<Keyframe> copy = curve.Keys();
    curve.SetKeys({Keyframe(5, 5)});
    EXPECT_EQ(copy.size(), 5u);
    EXPECT_EQ(curve.KeyCount(), 1u);
    // With one key left, index 1 is the first past the end and must throw.
    EXPECT_THROW(curve.Key(1), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
}

// Many tests here build keys from time and value alone and rely on these defaults.
TEST(Curve, AKeyFromTimeAndValueIsFlatAndUnweighted) {
    const Keyframe key(1.5f, 2.0f);
    EXPECT_EQ(key.inTangent, 0.0f);
    EXPECT_EQ(key.outTangent, 0.0f);
    EXPECT_EQ(key.weightedMode, Engine::WeightedMode::None);
    EXPECT_EQ(key.inWeight, 0.0f);
    EXPECT_EQ(key.outWeight, 0.0f);
}

TEST(Curve, SmoothTangentsBlendsTheChordsToTheNeighbours) {
    // Chord slopes at the middle key: 2 arriving, 0.5 leaving.
    const std::vector<Keyframe> keys{Keyframe(0, 0, 7, 7), Keyframe(1, 2, -3, 9), Keyframe(3, 3, 4, 4)};
    struct Case {
        std::size_t index;
        float weight;
        float slope;
    };
    // The weight runs from -1, all arriving chord, to 1, all leaving chord: 0.5 gives 0.25 * 2 +
    // 0.75 * 0.5 = 0.875. Weights outside are clamped, so -7 acts as -1, and an end key ignores
    // the weight.
    const Case cases[] = {
        {1, 0.0f, 1.25f},  {1, -1.0f, 2.0f}, {1, 1.0f, 0.5f},
        {1, 0.5f, 0.875f}, {1, -7.0f, 2.0f}, {0, 0.0f, 2.0f},  // one neighbour: its chord
        {2, 0.9f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.index << " weight " << c.weight);
        // Smoothing overwrites the tangents, so each case starts from a fresh copy of the keys.
        Curve curve(keys);
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve.Key(c.index).inTangent, c.slope);
        EXPECT_FLOAT_EQ(curve.Key(c.index).outTangent, c.slope);
    }

    // Without neighbours there is no chord, and the tangents 3 and -3 are replaced by 0.
    Curve lone({Keyframe(1, 5, 3, -3)});
    lone.SmoothTangents(0, 0.0f);
    EXPECT_EQ(lone.Key(0).inTangent, 0.0f);
    EXPECT_EQ(lone.Key(0).outTangent, 0.0f);
    EXPECT_THROW(lone.SmoothTangents(1, 0.0f), std::out_of_range);
}

TEST(Curve, LinearAndConstantShapes) {
    const Curve line = Curve::Linear(1, 2, 3, 6);
    EXPECT_EQ(line.Evaluate(2.0f), 4.0f);
    EXPECT_EQ(line.Evaluate(1.5f), 3.0f);
    // Constant takes start time, end time and value, while Linear takes a time and value pair for
    // each end.
    const Curve constant = Curve::Constant(0, 4, 3);
    EXPECT_EQ(constant.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(constant.StartTime(), 0.0f);
    EXPECT_EQ(constant.EndTime(), 4.0f);
}

TEST(Curve, FlatAndStraightSegmentsGiveTheLineRoundedOnce) {
    struct Case {
        std::string name;
        Curve curve;
    };
    const Case cases[] = {
        {"constant 3", Curve::Constant(0, 1, 3)},
        {"constant over odd times", Curve::Constant(0.3f, 2.9f, 7.1f)},
        {"flat keys", Curve({Keyframe(-1, -4.25f), Keyframe(5, -4.25f)})},
        {"line through the origin", Curve::Linear(0, 0, 1, 2)},
        {"line of a third", Curve::Linear(0, 1, 3, 2)},
        {"falling line", Curve::Linear(-0.7f, 3.3f, 2.2f, -1.9f)},
        {"weighted line", Curve({Keyframe(0, 1, 0, 0.5f, 0, 0.8f), Keyframe(2, 2, 0.5f, 0, 0.1f, 0)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Keyframe& from = c.curve.Key(0);
        const Keyframe& to = c.curve.Key(1);
        int wrong = 0;
        float firstWrong = 0.0f;
        for (int i = 1; i < 1000; ++i) {
            const float time = from.time + (to.time - from.time) * static_cast<float>(i) / 1000.0f;
            // The reference is worked in double and narrowed once at the end; float steps in
            // between could miss the last bit.
            const double along =
                (static_cast<double>(time) - from.time) / (static_cast<double>(to.time) - from.time);
            const auto expected =
                static_cast<float>(from.value + along * (static_cast<double>(to.value) - from.value));
            // The increment runs only on a mismatch, so the first bad time is kept and a broken
            // curve reports once instead of up to 999 times.
            if (c.curve.Evaluate(time) != expected && wrong++ == 0)
                firstWrong = time;
        }
        EXPECT_EQ(wrong, 0) << "first at time " << firstWrong << ": " << c.curve.Evaluate(firstWrong);
    }
}
