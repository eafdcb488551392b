#pragma once
#include <cstdint>
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

// How a condition tests its parameter. True and False test a trigger (set or not) or a bool; Greater and
// Less compare an int or float with the threshold; Equals and NotEquals compare an int with the threshold
// rounded to the nearest integer.
enum class AnimatorConditionMode : std::int32_t {
    True = 0,
    False = 1,
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEquals = 5
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0.0f;

    static void Describe(TypeBuilder<AnimatorCondition>& type);
};

}  // namespace Engine
