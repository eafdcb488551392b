#include "Velnor/Base/Extensions/EngineRandomHelper.h"

#include "Engine/Core/Random.h"

namespace Velnor::Base::Runtime::Extensions {

float EngineRandomHelper::Sign() {
    return Engine::Random::Value() >= 0.5f ? 1.0f : -1.0f;
}

std::int32_t EngineRandomHelper::SignAsInt() {
    return Engine::Random::Value() >= 0.5f ? 1 : -1;
}

float EngineRandomHelper::SignedRange(float min, float max) {
    const float v = Engine::Random::Value();
    const float m = Engine::Random::Range(min, max);
    return v >= 0.5f ? m : -m;
}

bool EngineRandomHelper::Bool() {
    return Engine::Random::Value() > 0.5f;
}

glm::vec3 EngineRandomHelper::Range(const glm::vec3& min, const glm::vec3& max) {
    // Separate statements: the order of the draws is part of the contract, and argument order is not fixed.
    const float x = Engine::Random::Range(min.x, max.x);
    const float y = Engine::Random::Range(min.y, max.y);
    const float z = Engine::Random::Range(min.z, max.z);
    return {x, y, z};
}

}  // namespace Velnor::Base::Runtime::Extensions
