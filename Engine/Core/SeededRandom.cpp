/*
 * Draws repeatable numbers from one 64-bit state that each draw advances.
 */
#include "Engine/Core/SeededRandom.h"

namespace Engine {

SeededRandom::SeededRandom() : SeededRandom(0x5EED5EEDULL) {}
SeededRandom::SeededRandom(std::uint64_t seed) : state(seed) {}

// splitmix64: small, fast, and its whole state is the seed, so copies replay the same draws.
std::uint64_t SeededRandom::NextBits() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SeededRandom::NextDouble() {
    // Keeps the top 53 bits, a double's full precision: the largest, 2^53 - 1, scales to just
    // under 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

std::int32_t SeededRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue <= minValue)
        return minValue;
    // Widened first, as the span can exceed 32 signed bits: -2^31 to 2^31 - 1 gives 2^32 - 1.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(NextBits() % span));
}

std::int32_t SeededRandom::Next() {
    return Next(0, 0x7FFFFFFF);
}

}  // namespace Engine
