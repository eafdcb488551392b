#pragma once
#include <cstdint>

#include "Engine/Animation/Curve.h"

// Numeric calculus on keyframed curves: slopes, a derivative curve, integrals and the keys' time span.
// Stateless; every operation is single-precision and evaluates in a fixed order, so results are exact
// to the bit from run to run. Operations that read keys throw std::out_of_range on a curve without keys.
class AnimationCurveExtensions {
public:
    // The slope at x by a central difference, clamped to the curve's first and last key times.
    static float Differentiate(const Engine::Curve& curve, float x);
    // The slope at x by a central difference of half-width Delta, one-sided where [xMin, xMax] cuts it.
    // There is no guard: a zero-width interval gives NaN.
    static float Differentiate(const Engine::Curve& curve, float x, float xMin, float xMax);
    // A curve through `resolution` slope samples at i / resolution (i.e. over [0, 1) whatever the curve's
    // own range), simplified with tolerance `smoothing` when it is positive, tangents smoothed.
    static Engine::Curve Derivative(const Engine::Curve& curve, std::int32_t resolution, float smoothing);
    // The composite trapezoid rule with `sliceCount` slices; a sliceCount of 0 gives a non-finite result.
    static float Integrate(const Engine::Curve& curve, float xStart, float xEnd, std::int32_t sliceCount);
    // Last key's time minus the first key's, in stored key order.
    static float GetDuration(const Engine::Curve& ac);
    static float GetMaxTime(const Engine::Curve& ac);
    static float GetMinTime(const Engine::Curve& ac);

private:
    static constexpr float Delta = 0.000001f;  // bit pattern 0x358637BD

    // The slopes at i / resolution for i = 0 .. resolution - 1, each computed when it is read.
    class PointSlopes;
    static PointSlopes GetPointSlopes(const Engine::Curve& curve, std::int32_t resolution);
};
