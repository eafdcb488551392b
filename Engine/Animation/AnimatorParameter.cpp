/*
 * Turns parameter types into printable names and describes a parameter's fields to the content
 * system.
 */
#include "Engine/Animation/AnimatorParameter.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "Trigger";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Float:
            return "Float";
    }
    // Reached only by a value outside the four enumerators, such as 4 cast to the type; the caller
    // then still gets a printable string.
    return "?";
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    // The three defaults are described whatever the type is.
    type.Name("Engine::AnimatorParameter")
        .Field<&AnimatorParameter::name>("name")
        .Field<&AnimatorParameter::type>("type")
        .Field<&AnimatorParameter::defaultBool>("defaultBool")
        .Field<&AnimatorParameter::defaultInt>("defaultInt")
        .Field<&AnimatorParameter::defaultFloat>("defaultFloat");
}

}  // namespace Engine
