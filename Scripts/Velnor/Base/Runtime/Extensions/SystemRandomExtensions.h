#pragma once
#include <cstdint>

#include "Engine/Core/SeededRandom.h"

namespace Velnor::Base::Runtime::Extensions {

// Signs, booleans and floats drawn from a generator the caller owns, so that a run can be replayed from
// its seed. Every operation makes exactly one NextDouble() draw on r.
class SystemRandomExtensions {
public:
    // The draw converted to single precision: 1.0 when the draw rounds up to it.
    static float NextFloat(Engine::SeededRandom& r);
    // (max - min) * f + min in single precision, f being NextFloat's value.
    static float NextFloat(Engine::SeededRandom& r, float min, float max);
    // -1 below 0.5, otherwise +1.
    static float NextSign(Engine::SeededRandom& r);
    static std::int32_t NextSignAsInt(Engine::SeededRandom& r);
    // True for a draw of at least 0.5.
    static bool NextBool(Engine::SeededRandom& r);
};

}  // namespace Velnor::Base::Runtime::Extensions
