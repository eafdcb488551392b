#include "Engine/Core/Random.h"

#include "Engine/Core/SeededRandom.h"

namespace Engine {
namespace {

class BuiltInGenerator final : public Random::Generator {
public:
    float Value() override {
        // 24 random bits over 2^24 - 1, so that both 0 and 1 can occur.
        return static_cast<float>(random.Next(0, 1 << 24)) / static_cast<float>((1 << 24) - 1);
    }
    float Range(float min, float max) override { return min + (max - min) * Value(); }
    std::int32_t Range(std::int32_t min, std::int32_t max) override { return random.Next(min, max); }
    void Seed(std::uint64_t seed) { random = SeededRandom(seed); }

private:
    SeededRandom random;
};

BuiltInGenerator builtIn;
Random::Generator* current = &builtIn;

}  // namespace

float Random::Value() {
    return current->Value();
}
float Random::Range(float min, float max) {
    return current->Range(min, max);
}
std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    return current->Range(min, max);
}
void Random::InitState(std::uint64_t seed) {
    builtIn.Seed(seed);
}
void Random::SetGenerator(Generator* generator) {
    current = generator ? generator : &builtIn;
}

}  // namespace Engine
