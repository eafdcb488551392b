/*
 * Lists an event's fields under their content names; the four argument fields are all listed,
 * since which one is passed depends on the called method's parameter, found at playback.
 */
#include "Engine/Animation/AnimationEvent.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
    type.Name("Engine::AnimationEvent")
        .Field<&AnimationEvent::time>("time")
        .Field<&AnimationEvent::method>("method")
        .Field<&AnimationEvent::path>("path")
        .Field<&AnimationEvent::boolArgument>("boolArgument")
        .Field<&AnimationEvent::intArgument>("intArgument")
        .Field<&AnimationEvent::floatArgument>("floatArgument")
        .Field<&AnimationEvent::stringArgument>("stringArgument");
}

}  // namespace Engine
