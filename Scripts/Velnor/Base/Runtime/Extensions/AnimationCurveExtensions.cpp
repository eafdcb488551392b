/*
 * Treats a keyframed curve as a function to sample: slopes come from two nearby evaluations, areas
 * from summed trapezoids, and time spans from the first and last keys. The derivative path runs
 * from a lazy range of slopes through a list of points, optionally thinned, to the keys of a new
 * curve. Nothing is kept between calls, and the source curve is only read.
 */
#include "Velnor/Base/Extensions/AnimationCurveExtensions.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Animation/SimplifyPolyline.h"

namespace {

// Checks for an empty curve before the index is used, because callers pass KeyCount() - 1, which
// wraps to a huge value when the count is zero. The operation name only goes into the message.
const Engine::Keyframe& KeyOf(const Engine::Curve& curve, std::size_t index, const char* operation) {
    if (curve.KeyCount() == 0) {
        throw std::out_of_range(std::string("AnimationCurveExtensions::") + operation +
                                " needs a curve with at least one key");
    }
    return curve.Key(index);
}

}  // namespace

// Holds a pointer to the curve, not a copy, so the curve must outlive the range and its iterators.
class AnimationCurveExtensions::PointSlopes {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = float;
        using difference_type = std::ptrdiff_t;

        Iterator(const Engine::Curve* source, std::int32_t sampleIndex, std::int32_t sampleCount)
            : curve(source), index(sampleIndex), resolution(sampleCount) {}

        // Nothing is cached: each read evaluates the curve twice. With a resolution of 4 the reads
        // fall at 0, 0.25, 0.5 and 0.75.
        float operator*() const {
            return Differentiate(*curve, static_cast<float>(index) / static_cast<float>(resolution));
        }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        // Compares positions only, so both iterators must come from the same range.
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        const Engine::Curve* curve;
        std::int32_t index;
        std::int32_t resolution;
    };

    // A negative count becomes 0, making begin equal end; otherwise the rising index would start
    // past its end.
    PointSlopes(const Engine::Curve& source, std::int32_t sampleCount)
        : curve(&source), resolution(sampleCount < 0 ? 0 : sampleCount) {}

    Iterator begin() const { return Iterator(curve, 0, resolution); }
    Iterator end() const { return Iterator(curve, resolution, resolution); }

private:
    const Engine::Curve* curve;
    std::int32_t resolution;
};

AnimationCurveExtensions::PointSlopes AnimationCurveExtensions::GetPointSlopes(const Engine::Curve& curve,
                                                                               std::int32_t resolution) {
    return PointSlopes(curve, resolution);
}

float AnimationCurveExtensions::Differentiate(const Engine::Curve& curve, float x) {
    const float xMin = KeyOf(curve, 0, "Differentiate").time;
    const float xMax = KeyOf(curve, curve.KeyCount() - 1, "Differentiate").time;
    return Differentiate(curve, x, xMin, xMax);
}

float AnimationCurveExtensions::Differentiate(const Engine::Curve& curve, float x, float xMin, float xMax) {
    float a = x - Delta;
    if (a < xMin)
        a = xMin;
    float b = x + Delta;
    if (b > xMax)
        b = xMax;
    const float va = curve.Evaluate(a);
    const float vb = curve.Evaluate(b);
    // Divides by the width left after clamping, not by 2 * Delta, so a one-sided slope at either
    // end keeps its scale.
    return (vb - va) / (b - a);
}

Engine::Curve AnimationCurveExtensions::Derivative(const Engine::Curve& curve, std::int32_t resolution,
                                                   float smoothing) {
    std::vector<float> slopes;
    for (const float slope : GetPointSlopes(curve, resolution))
        slopes.push_back(slope);

    std::vector<glm::vec2> points;
    points.reserve(slopes.size());
    // Dividing by the raw resolution is harmless at zero or below, since there are then no slopes
    // to loop over.
    for (std::size_t i = 0; i < slopes.size(); ++i)
        points.emplace_back(static_cast<float>(i) / static_cast<float>(resolution), slopes[i]);
    if (smoothing > 0.0f)
        points = Engine::SimplifyPolyline(points, smoothing);

    std::vector<Engine::Keyframe> keys;
    keys.reserve(points.size());
    for (const glm::vec2& point : points)
        keys.emplace_back(point.x, point.y);
    Engine::Curve result(std::move(keys));

    // Counted on the finished curve, as thinning may have left fewer keys than samples.
    const std::size_t count = result.KeyCount();
    for (std::size_t index = 0; index < count; ++index)
        result.SmoothTangents(index, 0.0f);
    return result;
}

float AnimationCurveExtensions::Integrate(const Engine::Curve& curve, float xStart, float xEnd,
                                          std::int32_t sliceCount) {
    const float h = (xEnd - xStart) / static_cast<float>(sliceCount);
    const float first = curve.Evaluate(xStart);
    const float last = curve.Evaluate(xEnd);
    // The end points belong to one slice each and weigh half; inner points are shared by two and
    // weigh full. From 0 to 1 in 4 slices, h is 0.25 and the loop adds 0.25, 0.5 and 0.75.
    float sum = (first + last) * 0.5f;
    // Each position is computed from i rather than by repeatedly adding h, so rounding errors do
    // not build up.
    for (std::int32_t i = 1; i < sliceCount; ++i)
        sum = sum + curve.Evaluate(h * static_cast<float>(i) + xStart);
    return h * sum;
}

// A curve with a single key gives 0.
float AnimationCurveExtensions::GetDuration(const Engine::Curve& ac) {
    const float last = KeyOf(ac, ac.KeyCount() - 1, "GetDuration").time;
    const float first = KeyOf(ac, 0, "GetDuration").time;
    return last - first;
}

// Reads the last stored key without searching, so it is the maximum only while keys are in time
// order.
float AnimationCurveExtensions::GetMaxTime(const Engine::Curve& ac) {
    return KeyOf(ac, ac.KeyCount() - 1, "GetMaxTime").time;
}

float AnimationCurveExtensions::GetMinTime(const Engine::Curve& ac) {
    return KeyOf(ac, 0, "GetMinTime").time;
}
