#pragma once
#include <span>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Runtime::Math {

// A closed float interval, authored in data. The constructors order the ends; fields written directly
// are taken as they are, and with min > max the operations follow their formulas literally.
class MinMax {
public:
    MinMax() = default;
    static void Describe(Engine::TypeBuilder<MinMax>& type);
    // The smaller argument becomes min.
    MinMax(float minimum, float maximum);
    // The smallest and largest of values; empty gives the inverted (largest float, -largest float).
    explicit MinMax(std::span<const float> values);

    // Both change this record and return it.
    MinMax& Offset(float amount);
    MinMax& Expand(float amount);

    // A global float range draw in [min, max].
    float GetRandomValue() const;
    // Both ends included.
    bool Contains(float value) const;
    // min + (max - min) * part, not clamped.
    float GetScaledValue(float part) const;
    // Where value lies in [0, 1]: clamped, and 0 for an empty interval (min == max).
    float InverseLerp(float value) const;
    float Clamp(float value) const;
    // "min - max", each with at most 7 significant digits and a '.' decimal point: "0.5 - 2".
    std::string ToString() const;

    float min = 0.0f;
    float max = 0.0f;
};

}  // namespace Velnor::Base::Runtime::Math
