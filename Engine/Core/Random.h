#pragma once
#include <cstdint>

namespace Engine {

// The engine's global generator, shared by the whole process. Every Runtime reseeds it at start.
class Random {
public:
    // The three draws; tests may install a generator of their own with SetGenerator.
    class Generator {
    public:
        virtual ~Generator() = default;
        virtual float Value() = 0;                                           // [0, 1], both ends possible
        virtual float Range(float min, float max) = 0;                       // [min, max], both ends possible
        virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;  // [min, max); min if max <= min
    };

    static float Value();
    static float Range(float min, float max);
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    static void InitState(std::uint64_t seed);
    // The built-in generator's state, for checking that two runs drew the same numbers.
    static std::uint64_t State();

    // nullptr restores the built-in generator. The caller keeps the generator alive while installed.
    static void SetGenerator(Generator* generator);
};

}  // namespace Engine
