#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace Velnor::Base::Runtime::Extensions {

// Signs, booleans and ranges drawn from the engine's global generator. Each operation makes the global
// draws its comment names, in that order.
class EngineRandomHelper {
public:
    // One value draw v: +1 if v >= 0.5, otherwise -1.
    static float Sign();
    static std::int32_t SignAsInt();
    // A value draw v, then m = float range(min, max): m if v >= 0.5, otherwise -m.
    static float SignedRange(float min, float max);
    // One value draw v: true only if v > 0.5 (a draw of exactly 0.5 gives false).
    static bool Bool();
    // Float range draws for x, then y, then z.
    static glm::vec3 Range(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace Velnor::Base::Runtime::Extensions
