/*
 * Packs the source's current settings into an ImpulseEvent and hands it to the Runtime's
 * ImpulseWorld, where listeners read it. The event holds its own copy of the signal, so changing
 * the source later does not alter impulses already under way.
 */
#include "Engine/Cameras/ImpulseSource.h"

#include "Engine/Cameras/ImpulseWorld.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

// Spreads neighbouring (seed, n) pairs far apart, so consecutive impulses do not look alike.
std::uint32_t ImpulseSeed(std::int32_t seed, std::uint32_t index) {
    // Seed and index fill separate halves, so different pairs enter the mixer as different 64-bit
    // values.
    std::uint64_t x = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 32) | index;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

}  // namespace

void ImpulseSource::SetSeed(std::int32_t value) {
    seed = value;
    // Restarting the count makes the next impulse use index 0 again, even when the seed value
    // itself is unchanged.
    generated = 0;
}

void ImpulseSource::GenerateImpulseAt(const glm::vec3& position, const glm::vec3& velocity) {
    Runtime& runtime = Runtime::Current();
    ImpulseEvent impulse;
    impulse.signal = signal;
    impulse.position = position;
    impulse.velocity = velocity;
    impulse.startTime = runtime.GameTime();
    // The count advances after use: the first impulse takes index 0, the second index 1.
    impulse.seed = ImpulseSeed(seed, generated++);
    impulse.channel = channel;
    impulse.source = this;
    runtime.Service<ImpulseWorld>().Add(impulse);
}

void ImpulseSource::GenerateImpulse(const glm::vec3& velocity) {
    GenerateImpulseAt(transform().Position(), velocity);
}

void ImpulseSource::Describe(TypeBuilder<ImpulseSource>& type) {
    type.Name("Engine::ImpulseSource")
        .Field<&ImpulseSource::signal>("signal")
        .Field<&ImpulseSource::channel>("channel")
        .Field<&ImpulseSource::seed>("seed");
}

}  // namespace Engine
