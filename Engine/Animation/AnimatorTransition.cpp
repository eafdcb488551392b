/*
 * Binds the content keys of a transition to its members, so that one authored object carries its
 * endpoints, conditions and timing.
 */
#include "Engine/Animation/AnimatorTransition.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
    // The quoted keys stand apart from the member names: renaming a member leaves authored content
    // valid, changing a key does not.
    type.Name("Engine::AnimatorTransition")
        .Field<&AnimatorTransition::from>("from")
        .Field<&AnimatorTransition::fromAnyState>("fromAnyState")
        .Field<&AnimatorTransition::to>("to")
        .Field<&AnimatorTransition::conditions>("conditions")
        .Field<&AnimatorTransition::hasExitTime>("hasExitTime")
        .Field<&AnimatorTransition::exitTime>("exitTime")
        .Field<&AnimatorTransition::duration>("duration")
        .Field<&AnimatorTransition::offset>("offset")
        .Field<&AnimatorTransition::canTransitionToSelf>("canTransitionToSelf");
}

}  // namespace Engine
