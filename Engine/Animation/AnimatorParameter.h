#pragma once
#include <cstdint>
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

enum class AnimatorParameterType : std::int32_t { Trigger = 0, Bool = 1, Int = 2, Float = 3 };

// "Trigger", "Bool", "Int" or "Float", as problems name the types.
const char* ParameterTypeName(AnimatorParameterType type);

// A named input of an AnimatorController; the default that matches the type is the value an animator
// starts with. A trigger starts unset.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    std::int32_t defaultInt = 0;
    float defaultFloat = 0.0f;

    static void Describe(TypeBuilder<AnimatorParameter>& type);
};

}  // namespace Engine
