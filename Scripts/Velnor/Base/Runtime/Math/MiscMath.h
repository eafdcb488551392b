#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace Velnor::Base::Runtime::Math {

// Rounding to multiples, and angle helpers. Divisors must not be 0; the integer forms throw
// std::out_of_range when the result leaves the 32-bit range.
class MiscMath {
public:
    // The rotation about z that turns +y onto direction, keeping forward (0, 0, 1).
    static glm::quat LookRotation2D(const glm::vec2& direction);
    // One step only: angle - 360 above 180, otherwise angle.
    static float GetShortAngle(float angle);

    // The nearest multiple, halves going to the even quotient (12.5 to a multiple of 5 gives 10).
    static float RoundTo(float f, float roundTo);
    static std::int32_t RoundToInt(float f, std::int32_t roundTo);
    static float FloorTo(float f, float floorTo);
    static std::int32_t FloorToInt(float f, std::int32_t floorTo);
    static float CeilTo(float f, float ceilTo);
    static std::int32_t CeilToInt(float f, std::int32_t ceilTo);
};

}  // namespace Velnor::Base::Runtime::Math
