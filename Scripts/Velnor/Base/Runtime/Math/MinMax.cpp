/*
 * Keeps a float interval in two public fields that the constructors put in order and the other
 * methods read afresh on each call. Offset and Expand write them in place and return the same
 * object, so calls can be chained.
 */
#include "Velnor/Base/Math/MinMax.h"

#include "Engine/Content/TypeBuilder.h"

#include <limits>

#include <fmt/format.h>

#include "Engine/Core/Random.h"

namespace Velnor::Base::Runtime::Math {

MinMax::MinMax(float minimum, float maximum) {
    if (minimum < maximum) {
        min = minimum;
        max = maximum;
    } else {
        min = maximum;
        max = minimum;
    }
}

MinMax::MinMax(std::span<const float> values)
    : min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max()) {
    for (const float value : values) {
        // Two separate tests, since the first value usually has to replace both inverted starting
        // ends: {3} must give min = max = 3.
        if (value < min)
            min = value;
        if (value > max)
            max = value;
    }
}

MinMax& MinMax::Offset(float amount) {
    min += amount;
    max += amount;
    return *this;
}

// The amount is the total growth, split between both ends: [2, 4] expanded by 1 becomes [1.5,
// 4.5]. A negative amount shrinks the interval.
MinMax& MinMax::Expand(float amount) {
    const float half = amount * 0.5f;
    min = min - half;
    max = half + max;
    return *this;
}

float MinMax::GetRandomValue() const {
    return Engine::Random::Range(min, max);
}

bool MinMax::Contains(float value) const {
    return min <= value && value <= max;
}

float MinMax::GetScaledValue(float part) const {
    return min + (max - min) * part;
}

float MinMax::InverseLerp(float value) const {
    // Keeps the division below from dividing by zero.
    if (min == max)
        return 0.0f;
    const float t = (value - min) / (max - min);
    if (t < 0.0f)
        return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

float MinMax::Clamp(float value) const {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

// fmt formats independently of the locale, so the decimal point is always '.'.
std::string MinMax::ToString() const {
    return fmt::format("{:.7g} - {:.7g}", min, max);
}

void MinMax::Describe(Engine::TypeBuilder<MinMax>& type) {
    type.Field<&MinMax::min>("min").Field<&MinMax::max>("max");
}

}  // namespace Velnor::Base::Runtime::Math
