#include "Engine/Animation/AnimatorParameter.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    type.Name("Engine::AnimatorParameter")
        .Field<&AnimatorParameter::name>("name")
        .Field<&AnimatorParameter::type>("type")
        .Field<&AnimatorParameter::defaultBool>("defaultBool")
        .Field<&AnimatorParameter::defaultInt>("defaultInt")
        .Field<&AnimatorParameter::defaultFloat>("defaultFloat");
}

}  // namespace Engine
