#pragma once
#include <cstdint>

namespace Engine {

template <class T>
class TypeBuilder;

// Which sides of a key use their weight; an unweighted side behaves as a weight of one third, which makes
// the segment a plain cubic Hermite.
enum class WeightedMode : std::int32_t { None = 0, In = 1, Out = 2, Both = 3 };

// One key of a Curve. Tangents are value per second; weights (0..1) are the fraction of the segment's
// duration that the Bezier handle on that side reaches, used only on weighted sides.
struct Keyframe {
    float time = 0.0f;  // seconds
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key; infinite holds the previous key's value
    float outTangent = 0.0f;  // slope leaving the key; infinite holds this key's value until the next
    WeightedMode weightedMode = WeightedMode::None;
    float inWeight = 0.0f;
    float outWeight = 0.0f;

    Keyframe() = default;
    Keyframe(float keyTime, float keyValue) : time(keyTime), value(keyValue) {}
    Keyframe(float keyTime, float keyValue, float keyInTangent, float keyOutTangent)
        : time(keyTime), value(keyValue), inTangent(keyInTangent), outTangent(keyOutTangent) {}
    // Weighted on both sides.
    Keyframe(float keyTime, float keyValue, float keyInTangent, float keyOutTangent, float keyInWeight,
             float keyOutWeight)
        : time(keyTime),
          value(keyValue),
          inTangent(keyInTangent),
          outTangent(keyOutTangent),
          weightedMode(WeightedMode::Both),
          inWeight(keyInWeight),
          outWeight(keyOutWeight) {}

    bool InWeighted() const { return weightedMode == WeightedMode::In || weightedMode == WeightedMode::Both; }
    bool OutWeighted() const {
        return weightedMode == WeightedMode::Out || weightedMode == WeightedMode::Both;
    }

    bool operator==(const Keyframe&) const = default;

    static void Describe(TypeBuilder<Keyframe>& type);
};

}  // namespace Engine
