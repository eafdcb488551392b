/*
 * Maps one double draw to a float, a sign or a boolean, where draws below 0.5 give -1 or false.
 */
#include "Velnor/Base/Extensions/SystemRandomExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

float SystemRandomExtensions::NextFloat(Engine::SeededRandom& r) {
    return static_cast<float>(r.NextDouble());
}

float SystemRandomExtensions::NextFloat(Engine::SeededRandom& r, float min, float max) {
    const float f = NextFloat(r);
    // For 2 to 6, an f of 0.25 gives 3; an f rounded up to 1 gives 6, so max can be returned.
    return (max - min) * f + min;
}

float SystemRandomExtensions::NextSign(Engine::SeededRandom& r) {
    return r.NextDouble() < 0.5 ? -1.0f : 1.0f;
}

std::int32_t SystemRandomExtensions::NextSignAsInt(Engine::SeededRandom& r) {
    return r.NextDouble() < 0.5 ? -1 : 1;
}

bool SystemRandomExtensions::NextBool(Engine::SeededRandom& r) {
    return r.NextDouble() >= 0.5;
}

}  // namespace Velnor::Base::Runtime::Extensions
