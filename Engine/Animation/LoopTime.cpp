#include "Engine/Animation/LoopTime.h"

#include <cmath>

namespace Engine::LoopTime {

namespace {
constexpr float MostPasses = 16777216.0f;  // 2^24: the quotient times a float fits in a double's 53 bits
}

float Remainder(float time, float duration) {
    if (!(time >= 0.0f && duration > 0.0f && time < duration * MostPasses))
        return std::fmod(time, duration);
    if (time < duration)
        return time;
    // The rounded quotient is at most one pass off; both corrections are exact in double, and so is the
    // result, a multiple of the duration's last bit below the duration.
    const double t = time;
    const double d = duration;
    const double passes = std::floor(t / d);
    double rest = t - passes * d;
    if (rest < 0.0)
        rest += d;
    else if (rest >= d)
        rest -= d;
    return static_cast<float>(rest);
}

}  // namespace Engine::LoopTime
