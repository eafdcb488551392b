/*
 * Describes an animator state to the content system as keyed fields, with its clip referred to by
 * name, not by pointer.
 */
#include "Engine/Animation/AnimatorState.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    type.Name("Engine::AnimatorState")
        .Field<&AnimatorState::name>("name")
        .Field<&AnimatorState::clip>("clip")
        .Field<&AnimatorState::speed>("speed")
        .Field<&AnimatorState::loop>("loop");
}

}  // namespace Engine
