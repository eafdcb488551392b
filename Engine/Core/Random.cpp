#include "Engine/Core/Random.h"

#include <cmath>

#include "Engine/Core/SeededRandom.h"

namespace Engine {
namespace {

class BuiltInGenerator final : public Random::Generator {
public:
    float Value() override {
        // 24 random bits over 2^24 - 1, so that both 0 and 1 can occur.
        return static_cast<float>(random.Next(0, 1 << 24)) / static_cast<float>((1 << 24) - 1);
    }
    // Worked in double and rounded once, so that a draw of 0 or 1 gives min or max exactly and no draw
    // rounds past either end.
    float Range(float min, float max) override {
        return static_cast<float>(
            std::lerp(static_cast<double>(min), static_cast<double>(max), static_cast<double>(Value())));
    }
    std::int32_t Range(std::int32_t min, std::int32_t max) override { return random.Next(min, max); }
    void Seed(std::uint64_t seed) { random = SeededRandom(seed); }
    std::uint64_t State() const { return random.State(); }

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
std::uint64_t Random::State() {
    return builtIn.State();
}
void Random::SetGenerator(Generator* generator) {
    current = generator ? generator : &builtIn;
}

}  // namespace Engine
