#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine {

template <class T>
class TypeBuilder;

// Bump: one smooth push along the impulse's velocity and back, over the whole duration.
// Rumble: a shaking in all three directions, fading in and out, falling with `decay`.
// Explosion: a sharp oscillation along the velocity with some sideways wobble, falling with `decay`.
enum class ImpulseShape : std::int32_t { Bump = 0, Rumble = 1, Explosion = 2 };

// The authored shape of the shake an ImpulseSource emits. A signal is a displacement over time, scaled by
// the impulse's velocity: twice the velocity, twice the shake. It is exactly zero before it starts and
// from `duration` on, so a camera settles back exactly where it would be without it.
struct ImpulseSignal {
    ImpulseShape shape = ImpulseShape::Bump;
    float amplitude = 1.0f;   // world units of displacement per unit of velocity
    float frequency = 12.0f;  // oscillations per second (rumble, explosion)
    float duration = 0.3f;    // seconds
    float decay = 4.0f;       // per second: how fast rumble and explosion fall away

    // The displacement `time` seconds after the impulse began. The seed picks the rumble's phases and the
    // explosion's wobble, so one seed gives one shake.
    glm::vec3 Evaluate(float time, const glm::vec3& velocity, std::uint32_t seed) const;

    static void Describe(TypeBuilder<ImpulseSignal>& type);
};

}  // namespace Engine
