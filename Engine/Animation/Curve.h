#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Animation/Keyframe.h"

namespace Engine {

class ContentNode;
class ContentReader;

// A keyframed float curve. Keys are kept in time order; between two keys the value follows a cubic
// Hermite built from the keys' values and tangents (a cubic Bezier when a side is weighted). Before the
// first key and after the last the value holds; a curve with one key is constant and an empty curve is 0.
// Two keys at the same time make a jump: at that time the later key's value applies.
class Curve {
public:
    Curve() = default;
    // The keys are sorted by time; keys with equal times keep their order.
    explicit Curve(std::vector<Keyframe> keys);

    // A curve from (startTime, startValue) to (endTime, endValue) in a straight line.
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve Constant(float startTime, float endTime, float value);

    float Evaluate(float time) const {
        // A one-key curve, the kind clips use for the channels they hold, is its key's value at any time.
        return keys.size() == 1 ? keys.front().value : EvaluateKeys(time);
    }

    // Inserts the key after every key with a time not later than its own; returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Throws std::out_of_range for an index outside [0, KeyCount()).
    void RemoveKey(std::size_t index);

    std::size_t KeyCount() const { return keys.size(); }
    // Throws std::out_of_range for an index outside [0, KeyCount()).
    const Keyframe& Key(std::size_t index) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> newKeys);

    // Makes the key's in- and out-tangent one slope: the mean of the slopes of the chords to its previous
    // and next key, weighted by `weight` in [-1, 1] (0 = both chords alike, -1 = only the incoming one,
    // 1 = only the outgoing one; outside the range it is clamped). A key with one neighbour takes that
    // chord's slope, a lone key slope 0. Throws std::out_of_range for an index outside [0, KeyCount()).
    void SmoothTangents(std::size_t index, float weight);

    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // Curves with the same keys are equal.
    bool operator==(const Curve& other) const { return keys == other.keys; }

private:
    // What the stretch between two neighbouring keys needs at every time, worked out in double once the
    // keys change: the start value and rise, the duration, and how far each tangent departs from the
    // chord's slope, times the duration.
    struct Segment {
        double start;
        double rise;
        double duration;
        double startBend;
        double endBend;
    };

    float EvaluateKeys(float time) const;
    // Works the segments out again; every change of the keys ends here.
    void MakeSegments();

    std::vector<Keyframe> keys;
    std::vector<Segment> segments;  // segments[i] runs from keys[i] to keys[i + 1]
};

// Forward-declared so that a class with a Curve field can be described without the content headers.
struct FieldShape;
template <class T, class Enable>
struct FieldCodec;

// Content form: {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}; a key's other
// members are "weightedMode" ("None", "In", "Out", "Both"), "inWeight" and "outWeight".
template <>
struct FieldCodec<Curve, void> {
    // The schema writer's "curve" form.
    static const FieldShape& Shape();
    static void Read(const ContentNode& node, Curve& value, ContentReader& reader);
};

}  // namespace Engine
