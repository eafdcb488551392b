/*
 * Tests numeric differentiation and integration of animation curves, together with the queries for
 * their time span. Differentiate is checked against hand-built difference quotients, and
 * Derivative, which samples a curve into a new one, is then checked against Differentiate. Many
 * comparisons are exact, so inputs are chosen whose float results are exact, or the expected value
 * repeats the same rounding steps. Empty intervals, zero steps and empty curves have their results
 * pinned too, including NaN and exceptions.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "Engine/Animation/Curve.h"
#include "Velnor/Base/Extensions/AnimationCurveExtensions.h"

using Engine::Curve;
using Engine::Keyframe;

namespace {

// Given as a bit pattern so that it is exact to the last bit; the equality checks below depend on
// using the same half width as the code under test.
const float Delta = std::bit_cast<float>(std::uint32_t{0x358637BD});

// Hermite keys whose segment is exactly t * t on [0, 1].
Curve Square() {
    // Keyframe takes time, value, in tangent and out tangent. With values 0 and 1 and slopes 0 and
    // 2 the Hermite form is (3t^2 - 2t^3) + 2(t^3 - t^2), and the cubic terms cancel.
    return Curve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, 2)});
}

}  // namespace

TEST(AnimationCurveExtensions, DifferentiateIsACentralDifferenceOfHalfWidthDelta) {
    // 2t is exact in floats at any time, so the difference quotient of the line is exactly 2.
    const Curve line = Curve::Linear(0, 0, 1, 2);
    // Includes both ends of the curve, where half of the window is cut off; the slope must still
    // be 2.
    for (const float x : {0.5f, 0.1f, 0.37f, 0.9f, 0.0f, 1.0f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(AnimationCurveExtensions::Differentiate(line, x), 2.0f);
        // Passing the limits explicitly has to match the overload that takes them from the curve's
        // own keys.
        EXPECT_EQ(AnimationCurveExtensions::Differentiate(line, x, 0.0f, 1.0f), 2.0f);
    }
    // A line whose values round: the quotient of the two values of the line, each rounded once.
    const Curve third = Curve::Linear(0, 1, 3, 2);
    for (const float x : {0.5f, 1.25f, 2.9f}) {
        SCOPED_TRACE(x);
        const float a = x - Delta;
        const float b = x + Delta;
        const auto onLine = [](float t) { return static_cast<float>(1.0 + static_cast<double>(t) / 3.0); };
        // Divides by b - a and not by twice Delta, because a and b are already rounded and their
        // real distance can differ from the nominal width.
        EXPECT_EQ(AnimationCurveExtensions::Differentiate(third, x), (onLine(b) - onLine(a)) / (b - a));
    }
}

TEST(AnimationCurveExtensions, TheDerivativeOfALineIsFlatAtItsSlope) {
    // A smoothing of 0 keeps all 50 samples, even though they lie on one flat line.
    const Curve derivative = AnimationCurveExtensions::Derivative(Curve::Linear(0, 0, 1, 2), 50, 0.0f);
    ASSERT_EQ(derivative.KeyCount(), 50u);
    for (std::size_t i = 0; i < derivative.KeyCount(); ++i)
        EXPECT_EQ(derivative.Key(i).value, 2.0f) << i;
    // The area under 2t from 0 to 1 is 1. Trapezoids follow a straight line exactly, and the step
    // of 1/8 has no rounding error.
    EXPECT_EQ(AnimationCurveExtensions::Integrate(Curve::Linear(0, 0, 1, 2), 0.0f, 1.0f, 8), 1.0f);
}

TEST(AnimationCurveExtensions, DifferentiateTurnsOneSidedAtTheEnds) {
    const Curve curve({Keyframe(0, 0, 0, 3), Keyframe(1, 1)});
    // At the first key the lower end of the window is clamped to 0, leaving the forward difference
    // from 0 to Delta.
    EXPECT_EQ(AnimationCurveExtensions::Differentiate(curve, 0.0f),
              (curve.Evaluate(Delta) - curve.Evaluate(0.0f)) / Delta);
    const float before = 1.0f - Delta;
    // The divisor is 1 - before, since rounding 1 - Delta to a float makes the actual step differ
    // slightly from Delta.
    EXPECT_EQ(AnimationCurveExtensions::Differentiate(curve, 1.0f),
              (curve.Evaluate(1.0f) - curve.Evaluate(before)) / (1.0f - before));
}

TEST(AnimationCurveExtensions, DifferentiateHasNoGuardForEmptyOrReversedIntervals) {
    const Curve single({Keyframe(2, 7)});
    // With a single key both ends of the window clamp to 2, so the quotient is 0 / 0.
    EXPECT_TRUE(std::isnan(AnimationCurveExtensions::Differentiate(single, 2.0f)));
    // a = 5 - Delta, b clamps to 2: (7 - 7) / (2 - a) is a negative zero.
    const float beyond = AnimationCurveExtensions::Differentiate(single, 5.0f);
    EXPECT_EQ(beyond, 0.0f);
    EXPECT_TRUE(std::signbit(beyond));
    EXPECT_TRUE(std::isnan(AnimationCurveExtensions::Differentiate(Square(), 0.5f, 0.5f, 0.5f)));
}

TEST(AnimationCurveExtensions, DerivativeWithoutSmoothingHasOneKeyPerSample) {
    // The curve ends at 2, yet the four samples fall at 0, 0.25, 0.5 and 0.75: sample times don't
    // stretch to the curve's duration.
    const Curve curve({Keyframe(0, 0), Keyframe(2, 4, 4, 0)});
    const Curve before = curve;
    const Curve derivative = AnimationCurveExtensions::Derivative(curve, 4, 0.0f);
    ASSERT_EQ(derivative.KeyCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float time = static_cast<float>(i) / 4.0f;  // samples in [0, 1), never at 1
        EXPECT_EQ(derivative.Key(i).time, time);
        EXPECT_EQ(derivative.Key(i).value, AnimationCurveExtensions::Differentiate(curve, time));
        EXPECT_EQ(derivative.Key(i).inTangent, derivative.Key(i).outTangent);
    }
    EXPECT_EQ(curve, before);
}

TEST(AnimationCurveExtensions, DerivativeKeysTakeTheMeanSlopeOfTheirChords) {
    // The slope of 3t^2 - 2t^3 is 6t - 6t^2, curved, so each key's two chords differ.
    const Curve derivative =
        AnimationCurveExtensions::Derivative(Curve({Keyframe(0, 0), Keyframe(1, 1)}), 5, 0.0f);
    ASSERT_EQ(derivative.KeyCount(), 5u);
    // Slope of the straight line between a key and the next one, so from has to be below the last
    // index.
    const auto chord = [&](std::size_t from) {
        const Keyframe& a = derivative.Key(from);
        const Keyframe& b = derivative.Key(from + 1);
        return (b.value - a.value) / (b.time - a.time);
    };
    EXPECT_FLOAT_EQ(derivative.Key(0).outTangent, chord(0));
    for (std::size_t i = 1; i + 1 < derivative.KeyCount(); ++i) {
        SCOPED_TRACE(i);
        // For example, the samples at 0, 0.2 and 0.4 are about 0, 0.96 and 1.44, so the chords are
        // 4.8 and 2.4 and the middle key gets 3.6. The first and last keys have one neighbour and
        // take that single chord.
        EXPECT_FLOAT_EQ(derivative.Key(i).inTangent, (chord(i - 1) + chord(i)) * 0.5f);
        EXPECT_FLOAT_EQ(derivative.Key(i).outTangent, derivative.Key(i).inTangent);
    }
    EXPECT_FLOAT_EQ(derivative.Key(4).inTangent, chord(3));
}

TEST(AnimationCurveExtensions, DerivativeWithSmoothingKeepsTheFirstAndLastSample) {
    const Curve line = Curve::Linear(0, 0, 1, 2);
    const Curve straight = AnimationCurveExtensions::Derivative(line, 10, 0.5f);
    // The slope is constant, so smoothing drops the keys in between. The last of 10 samples is at
    // 9/10, which is why the second key isn't at 1.
    ASSERT_EQ(straight.KeyCount(), 2u);
    EXPECT_EQ(straight.Key(0).time, 0.0f);
    EXPECT_FLOAT_EQ(straight.Key(1).time, 0.9f);

    const Curve bent = AnimationCurveExtensions::Derivative(
        Curve({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)}), 20, 0.05f);
    EXPECT_LE(bent.KeyCount(), 20u);
    // A bent curve needs keys between its ends, so smoothing must not reduce it to two; the exact
    // count is left open.
    EXPECT_GT(bent.KeyCount(), 2u);
    EXPECT_EQ(bent.Key(0).time, 0.0f);
    EXPECT_FLOAT_EQ(bent.Key(bent.KeyCount() - 1).time, 19.0f / 20.0f);
}

TEST(AnimationCurveExtensions, DerivativeOfNoSamplesIsEmpty) {
    EXPECT_EQ(AnimationCurveExtensions::Derivative(Square(), 0, 0.0f).KeyCount(), 0u);
    // A negative count gives an empty curve just as zero does, without an exception.
    EXPECT_EQ(AnimationCurveExtensions::Derivative(Square(), -3, 1.0f).KeyCount(), 0u);
}

TEST(AnimationCurveExtensions, IntegrateUsesTheTrapezoidRule) {
    const Curve three = Curve::Constant(0, 2, 3);
    EXPECT_EQ(AnimationCurveExtensions::Integrate(three, 0.0f, 2.0f, 4), 6.0f);
    EXPECT_EQ(AnimationCurveExtensions::Integrate(three, 0.0f, 2.0f, 1), 6.0f);
    // Swapped limits make the step negative, which turns the sign of the area.
    EXPECT_EQ(AnimationCurveExtensions::Integrate(three, 2.0f, 0.0f, 4), -6.0f);
    // t * t on [0, 1]: h = 1/4, sum = (0 + 1) / 2 + 1/16 + 4/16 + 9/16.
    EXPECT_EQ(AnimationCurveExtensions::Integrate(Square(), 0.0f, 1.0f, 4), 0.34375f);
    // A single trapezoid gives (0 + 1) / 2 = 0.5. The true area is 1/3, which the four steps above
    // approach more closely.
    EXPECT_EQ(AnimationCurveExtensions::Integrate(Square(), 0.0f, 1.0f, 1), 0.5f);
    // No steps means dividing the interval by zero: a length of 2 gives a result that isn't
    // finite, and a length of 0 gives NaN.
    EXPECT_FALSE(std::isfinite(AnimationCurveExtensions::Integrate(three, 0.0f, 2.0f, 0)));
    EXPECT_TRUE(std::isnan(AnimationCurveExtensions::Integrate(three, 1.0f, 1.0f, 0)));
}

TEST(AnimationCurveExtensions, TimeSpanReadsTheFirstAndLastKeys) {
    const Curve curve({Keyframe(0.5f, 1), Keyframe(1, 0), Keyframe(3, 2)});
    // Measured from the first key and not from time zero: 3 - 0.5 = 2.5.
    EXPECT_EQ(AnimationCurveExtensions::GetDuration(curve), 2.5f);
    EXPECT_EQ(AnimationCurveExtensions::GetMinTime(curve), 0.5f);
    EXPECT_EQ(AnimationCurveExtensions::GetMaxTime(curve), 3.0f);
    EXPECT_EQ(AnimationCurveExtensions::GetDuration(Curve({Keyframe(4, 1)})), 0.0f);
}

TEST(AnimationCurveExtensions, OperationsThatReadKeysFailOnAnEmptyCurve) {
    const Curve empty;
    EXPECT_THROW(AnimationCurveExtensions::Differentiate(empty, 0.0f), std::out_of_range);
    EXPECT_THROW(AnimationCurveExtensions::GetDuration(empty), std::out_of_range);
    EXPECT_THROW(AnimationCurveExtensions::GetMinTime(empty), std::out_of_range);
    EXPECT_THROW(AnimationCurveExtensions::GetMaxTime(empty), std::out_of_range);
}
