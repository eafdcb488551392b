/*
 * Registers a condition's parameter, mode and threshold with the content type builder, under the
 * names that content uses for them.
 */
#include "Engine/Animation/AnimatorCondition.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
    type.Name("Engine::AnimatorCondition")
        .Field<&AnimatorCondition::parameter>("parameter")
        .Field<&AnimatorCondition::mode>("mode")
        .Field<&AnimatorCondition::threshold>("threshold");
}

}  // namespace Engine
