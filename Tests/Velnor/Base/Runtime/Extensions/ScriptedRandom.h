#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Random.h"
#include "Engine/Core/SeededRandom.h"

// Generators for tests that return scripted values and record every draw made on them, so a test can
// assert exactly which draws happened and in which order. Once a script runs out, a draw returns the
// lowest value of its range.

// The next scripted value, or `fallback` once the script has run out.
template <class V>
V TakeScripted(std::deque<V>& script, V fallback) {
    if (script.empty())
        return fallback;
    const V value = script.front();
    script.pop_front();
    return value;
}

// A supplied generator. Records "NextDouble()", "Next(min, max)" and "Next()".
class ScriptedSeededRandom : public Engine::SeededRandom {
public:
    std::deque<double> doubles;
    std::deque<std::int32_t> ranged;  // results of Next(min, max)
    std::deque<std::int32_t> plain;   // results of Next()
    std::vector<std::string> draws;

    double NextDouble() override {
        draws.push_back("NextDouble()");
        return TakeScripted(doubles, 0.0);
    }
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override {
        draws.push_back(fmt::format("Next({}, {})", minValue, maxValue));
        return TakeScripted(ranged, minValue);
    }
    std::int32_t Next() override {
        draws.push_back("Next()");
        return TakeScripted(plain, 0);
    }
};

// The global generator, installed for the scripted generator's lifetime and restored on destruction.
// Records "Value()", "FloatRange(min, max)" and "IntRange(min, max)".
class ScriptedGlobalRandom : public Engine::Random::Generator {
public:
    std::deque<float> values;
    std::deque<float> floatRanges;
    std::deque<std::int32_t> intRanges;
    std::vector<std::string> draws;

    ScriptedGlobalRandom() { Engine::Random::SetGenerator(this); }
    ~ScriptedGlobalRandom() override { Engine::Random::SetGenerator(nullptr); }
    ScriptedGlobalRandom(const ScriptedGlobalRandom&) = delete;
    ScriptedGlobalRandom& operator=(const ScriptedGlobalRandom&) = delete;

    float Value() override {
        draws.push_back("Value()");
        return TakeScripted(values, 0.0f);
    }
    float Range(float min, float max) override {
        draws.push_back(fmt::format("FloatRange({}, {})", min, max));
        return TakeScripted(floatRanges, min);
    }
    std::int32_t Range(std::int32_t min, std::int32_t max) override {
        draws.push_back(fmt::format("IntRange({}, {})", min, max));
        return TakeScripted(intRanges, min);
    }
};
