#pragma once
#include <cstdint>

namespace Engine {

// A generator object owned by its caller: the same seed gives the same sequence on every machine.
// Draws are virtual so that tests can stand in a generator that returns chosen values.
class SeededRandom {
public:
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed);
    virtual ~SeededRandom() = default;

    // In [0, 1): 1 never occurs.
    virtual double NextDouble();
    // In [minValue, maxValue): maxValue excluded; minValue when maxValue <= minValue.
    virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // In [0, 2^31 - 1).
    virtual std::int32_t Next();
    // Where the sequence stands: two generators with the same state draw the same from here on.
    std::uint64_t State() const { return state; }

protected:
    std::uint64_t NextBits();

private:
    std::uint64_t state;
};

}  // namespace Engine
