#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Cameras/ImpulseSignal.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Emits its authored impulse signal on its channels; every ImpulseListener whose mask shares a channel
// feels it. It works on an inactive object too: emitting needs nothing of the frame loop. The n-th impulse
// of a source takes a seed made from the source's seed and n, so a run repeats its shakes exactly.
class ImpulseSource : public Component {
public:
    const ImpulseSignal& Signal() const { return signal; }
    void SetSignal(const ImpulseSignal& value) { signal = value; }
    LayerMask Channel() const { return channel; }
    void SetChannel(LayerMask value) { channel = value; }
    std::int32_t Seed() const { return seed; }
    // Also starts the sequence of impulse seeds again.
    void SetSeed(std::int32_t value);

    // Starts an impulse now from `position` (world), moving the listening cameras along `velocity`.
    void GenerateImpulseAt(const glm::vec3& position, const glm::vec3& velocity);
    // From the source's own position.
    void GenerateImpulse(const glm::vec3& velocity);

    static void Describe(TypeBuilder<ImpulseSource>& type);

private:
    ImpulseSignal signal;
    LayerMask channel{1u};
    std::int32_t seed = 0;
    std::uint32_t generated = 0;
};

}  // namespace Engine
