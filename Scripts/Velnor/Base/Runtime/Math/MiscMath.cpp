#include "Velnor/Base/Math/MiscMath.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Velnor::Base::Runtime::Math {
namespace {

// Nearest integer, halves to the even neighbour. q +- 0.5 is taken in double, where it is exact for every
// float q: in floats it would round 0.49999997 up to 1 and odd integers above 2^23 up to the next one.
double RoundHalfToEven(float q) {
    const float whole = std::trunc(q);
    const float fraction = q - whole;
    const bool odd = std::fmod(whole, 2.0f) != 0.0f;
    if (q >= 0.0f) {
        if (fraction != 0.5f)
            return std::floor(static_cast<double>(q) + 0.5);
        return odd ? whole + 1.0 : whole;
    }
    if (fraction != -0.5f)
        return std::ceil(static_cast<double>(q) - 0.5);
    return odd ? whole - 1.0 : whole;
}

// A whole number of multiples, times the multiple, in 32-bit integers.
std::int32_t Multiples(double count, std::int32_t multiple) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (!(count >= lowest && count <= highest)) {
        throw std::out_of_range("MiscMath: quotient " + std::to_string(count) +
                                " is outside the 32-bit range");
    }
    const std::int64_t product = static_cast<std::int64_t>(count) * multiple;
    if (product < std::numeric_limits<std::int32_t>::min() ||
        product > std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range("MiscMath: result " + std::to_string(product) +
                                " is outside the 32-bit range");
    }
    return static_cast<std::int32_t>(product);
}

}  // namespace

glm::quat MiscMath::LookRotation2D(const glm::vec2& direction) {
    // A turn by angle about z takes +y to (-sin angle, cos angle).
    const float angle = std::atan2(-direction.x, direction.y);
    return glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
}

float MiscMath::GetShortAngle(float angle) {
    return angle > 180.0f ? angle - 360.0f : angle;
}

float MiscMath::RoundTo(float f, float roundTo) {
    return static_cast<float>(RoundHalfToEven(f / roundTo)) * roundTo;
}

std::int32_t MiscMath::RoundToInt(float f, std::int32_t roundTo) {
    return Multiples(RoundHalfToEven(f / static_cast<float>(roundTo)), roundTo);
}

float MiscMath::FloorTo(float f, float floorTo) {
    return std::floor(f / floorTo) * floorTo;
}

std::int32_t MiscMath::FloorToInt(float f, std::int32_t floorTo) {
    return Multiples(std::floor(f / static_cast<float>(floorTo)), floorTo);
}

float MiscMath::CeilTo(float f, float ceilTo) {
    return std::ceil(f / ceilTo) * ceilTo;
}

std::int32_t MiscMath::CeilToInt(float f, std::int32_t ceilTo) {
    return Multiples(std::ceil(f / static_cast<float>(ceilTo)), ceilTo);
}

}  // namespace Velnor::Base::Runtime::Math
