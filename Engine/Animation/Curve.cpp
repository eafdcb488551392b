#include "Engine/Animation/Curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Content/ContentNode.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/FieldShape.h"

namespace Engine {

namespace {

constexpr float UnweightedHandle = 1.0f / 3.0f;

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

void CheckIndex(std::size_t index, std::size_t count) {
    if (index >= count) {
        throw std::out_of_range("Curve key index " + std::to_string(index) + " is outside a curve of " +
                                std::to_string(count) + " keys; pass an index below KeyCount()");
    }
}

// A segment is its chord plus how far each tangent departs from the chord's slope, worked in double and
// rounded once. A flat or straight segment, whose tangents are the chord's slope as Linear, Constant and
// SmoothTangents write it, is then the chord rounded once: no value off the line, no slope error. The
// chord's slope is taken in floats like theirs; a tangent within its rounding counts as on the chord.
// (Templates, so that they take the curve's own segment type.)
template <class Segment>
Segment SegmentOf(const Keyframe& from, const Keyframe& to) {
    const double duration = static_cast<double>(to.time) - from.time;
    const double rise = static_cast<double>(to.value) - from.value;
    const float chordSlope = (to.value - from.value) / (to.time - from.time);
    const double chord = std::isfinite(chordSlope) ? chordSlope * duration : rise;
    return {from.value, rise, duration, from.outTangent * duration - chord, to.inTangent * duration - chord};
}

// The share of the segment's duration at the time asked.
template <class Segment>
double FractionAt(const Segment& segment, const Keyframe& from, float time) {
    return (static_cast<double>(time) - from.time) / segment.duration;
}

// Hermite: p0 + s Δ + h10(s) (m0 - Δ) + h11(s) (m1 - Δ), the cubic rewritten about its chord.
template <class Segment>
float Hermite(const Segment& segment, const Keyframe& from, float time) {
    const double s = FractionAt(segment, from, time);
    const double rest = 1.0 - s;
    return static_cast<float>(segment.start + s * segment.rise + s * rest * rest * segment.startBend -
                              s * s * rest * segment.endBend);
}

float BezierCoordinate(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// A weighted segment is a cubic Bezier whose handles reach the weights' share of the segment in time.
// Weights in [0, 1] keep the time coordinate monotonic, so one parameter answers each time. About its
// chord the value is p0 + s Δ + 3 v² u w_out (m0 - Δ) - 3 v u² w_in (m1 - Δ) at the parameter u of s.
template <class Segment>
float WeightedBezier(const Segment& segment, const Keyframe& from, const Keyframe& to, float time) {
    const float s = (time - from.time) / (to.time - from.time);
    const float outWeight = from.OutWeighted() ? std::clamp(from.outWeight, 0.0f, 1.0f) : UnweightedHandle;
    const float inWeight = to.InWeighted() ? std::clamp(to.inWeight, 0.0f, 1.0f) : UnweightedHandle;
    const float x1 = outWeight;
    const float x2 = 1.0f - inWeight;

    float low = 0.0f;
    float high = 1.0f;
    float u = s;
    for (int iteration = 0; iteration < 32; ++iteration) {
        const float error = BezierCoordinate(0.0f, x1, x2, 1.0f, u) - s;
        if (std::fabs(error) < 1e-7f)
            break;
        if (error > 0.0f)
            high = u;
        else
            low = u;
        const float v = 1.0f - u;
        const float slope = 3.0f * (v * v * x1 + 2.0f * v * u * (x2 - x1) + u * u * (1.0f - x2));
        const float next = slope > 1e-6f ? u - error / slope : low - 1.0f;
        u = (next > low && next < high) ? next : 0.5f * (low + high);
    }
    const double v = 1.0 - u;
    return static_cast<float>(segment.start + FractionAt(segment, from, time) * segment.rise +
                              3.0 * v * v * u * outWeight * segment.startBend -
                              3.0 * v * u * u * inWeight * segment.endBend);
}

}  // namespace

Curve::Curve(std::vector<Keyframe> newKeys) {
    SetKeys(std::move(newKeys));
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = (endValue - startValue) / (endTime - startTime);
    return Curve({Keyframe(startTime, startValue, 0.0f, slope), Keyframe(endTime, endValue, slope, 0.0f)});
}

Curve Curve::Constant(float startTime, float endTime, float value) {
    return Curve({Keyframe(startTime, value), Keyframe(endTime, value)});
}

float Curve::EvaluateKeys(float time) const {
    if (keys.empty())
        return 0.0f;
    // Written so that a NaN time lands on the first key.
    if (!(time > keys.front().time))
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Short curves, the usual kind, find their segment faster by a forward scan than by bisection.
    auto next = keys.begin() + 1;
    if (keys.size() <= 8) {
        while (next->time <= time)
            ++next;
    } else {
        next = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& key) { return t < key.time; });
    }
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent))
        return from.value;
    const Segment& segment = segments[static_cast<std::size_t>(next - keys.begin()) - 1];
    if (from.OutWeighted() || to.InWeighted())
        return WeightedBezier(segment, from, to, time);
    return Hermite(segment, from, time);
}

void Curve::MakeSegments() {
    segments.clear();
    if (keys.size() < 2)
        return;
    segments.reserve(keys.size() - 1);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        segments.push_back(SegmentOf<Segment>(keys[i], keys[i + 1]));
}

std::size_t Curve::AddKey(const Keyframe& key) {
    const auto index = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey) - keys.begin();
    keys.insert(keys.begin() + index, key);
    MakeSegments();
    return static_cast<std::size_t>(index);
}

void Curve::RemoveKey(std::size_t index) {
    CheckIndex(index, keys.size());
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
    MakeSegments();
}

const Keyframe& Curve::Key(std::size_t index) const {
    CheckIndex(index, keys.size());
    return keys[index];
}

void Curve::SetKeys(std::vector<Keyframe> newKeys) {
    keys = std::move(newKeys);
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    MakeSegments();
}

void Curve::SmoothTangents(std::size_t index, float weight) {
    CheckIndex(index, keys.size());
    Keyframe& key = keys[index];
    // A chord of zero duration (a jump) has no slope and is left out.
    bool hasIncoming = false;
    bool hasOutgoing = false;
    float incoming = 0.0f;
    float outgoing = 0.0f;
    if (index > 0 && key.time > keys[index - 1].time) {
        incoming = (key.value - keys[index - 1].value) / (key.time - keys[index - 1].time);
        hasIncoming = true;
    }
    if (index + 1 < keys.size() && keys[index + 1].time > key.time) {
        outgoing = (keys[index + 1].value - key.value) / (keys[index + 1].time - key.time);
        hasOutgoing = true;
    }
    float slope = 0.0f;
    if (hasIncoming && hasOutgoing) {
        const float towardsOutgoing = (std::clamp(weight, -1.0f, 1.0f) + 1.0f) * 0.5f;
        slope = incoming + (outgoing - incoming) * towardsOutgoing;
    } else if (hasIncoming) {
        slope = incoming;
    } else if (hasOutgoing) {
        slope = outgoing;
    }
    key.inTangent = slope;
    key.outTangent = slope;
    MakeSegments();
}

void FieldCodec<Curve, void>::Read(const ContentNode& node, Curve& value, ContentReader& reader) {
    node.ExpectObject();
    std::vector<Keyframe> keys;
    for (const auto& [name, member] : node.Json().items()) {
        (void)member;
        if (name != "keys")
            node.Member(name).Fail("unknown field \"" + name + "\" of a curve (it has \"keys\")");
    }
    if (node.Has("keys"))
        FieldCodec<std::vector<Keyframe>>::Read(node.Member("keys"), keys, reader);
    value = Curve(std::move(keys));
}

}  // namespace Engine

namespace Engine {

const FieldShape& FieldCodec<Curve, void>::Shape() {
    static const FieldShape shape{FieldShape::Kind::Custom, nullptr, nullptr, 0, "curve"};
    return shape;
}

}  // namespace Engine
