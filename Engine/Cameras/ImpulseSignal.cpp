/*
 * Turns an impulse's age, velocity and seed into a displacement. Nothing is kept between calls:
 * the irregular parts come from hashing the seed with fixed indices, 0 to 5 for the rumble's axes
 * and 7 for the explosion's sideways direction.
 */
#include "Engine/Cameras/ImpulseSignal.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;

// A number in [0, 1) fixed by the seed and the index (one round of a 32-bit mixer).
float SeedValue(std::uint32_t seed, std::uint32_t index) {
    std::uint32_t x = seed ^ (index * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot lift it to 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// A unit vector across `direction` (unit length), turned about it by an angle the seed picks.
glm::vec3 Across(const glm::vec3& direction, std::uint32_t seed) {
    // The helper must not run nearly parallel to the direction, or the cross product would be too
    // short to normalize; X takes over once Y reaches 0.9.
    const glm::vec3 helper = std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 first = glm::normalize(glm::cross(helper, direction));
    const glm::vec3 second = glm::cross(direction, first);
    const float angle = kTwoPi * SeedValue(seed, 7);
    return first * std::cos(angle) + second * std::sin(angle);
}

}  // namespace

glm::vec3 ImpulseSignal::Evaluate(float time, const glm::vec3& velocity, std::uint32_t seed) const {
    // The negated tests also catch NaN, and passing both means duration is above zero for the
    // division below.
    if (!(time > 0.0f) || !(time < duration))
        return glm::vec3(0.0f);
    const float strength = glm::length(velocity);
    // Explosion divides by strength to get its direction, so zero velocity has to leave here.
    if (strength == 0.0f)
        return glm::vec3(0.0f);
    const float progress = time / duration;
    const float fall = std::exp(-decay * time);
    const float phase = kTwoPi * frequency * time;
    switch (shape) {
        case ImpulseShape::Bump:
            return velocity * (amplitude * std::sin(kPi * progress));
        case ImpulseShape::Rumble: {
            // The half sine is zero at both ends, which hides the random phases that would
            // otherwise make the shake start and stop with a jump.
            const float envelope = amplitude * std::sin(kPi * progress) * fall * strength;
            glm::vec3 shake;
            for (int axis = 0; axis < 3; ++axis) {
                const auto index = static_cast<std::uint32_t>(axis);
                // Each axis runs at 0.7 to 1.3 times the frequency, so the three do not move in
                // step.
                const float rate = 0.7f + 0.6f * SeedValue(seed, index);
                const float offset = kTwoPi * SeedValue(seed, index + 3);
                shake[axis] = std::sin(phase * rate + offset);
            }
            return shake * envelope;
        }
        case ImpulseShape::Explosion: {
            const glm::vec3 direction = velocity / strength;
            // Decay alone would not reach zero: the defaults leave exp(-1.2), about 0.3, at the
            // end. The linear factor closes that gap.
            const float envelope = amplitude * fall * (1.0f - progress) * strength;
            const glm::vec3 wobble = Across(direction, seed) * (0.5f * std::sin(phase * 1.37f));
            return (direction * std::sin(phase) + wobble) * envelope;
        }
    }
    return glm::vec3(0.0f);
}

void ImpulseSignal::Describe(TypeBuilder<ImpulseSignal>& type) {
    type.Name("Engine::ImpulseSignal")
        .Field<&ImpulseSignal::shape>("shape")
        .Field<&ImpulseSignal::amplitude>("amplitude")
        .Field<&ImpulseSignal::frequency>("frequency")
        .Field<&ImpulseSignal::duration>("duration")
        .Field<&ImpulseSignal::decay>("decay");
}

}  // namespace Engine
