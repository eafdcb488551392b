/*
 * Works out how long a clip lasts and lists its fields for the type system.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

float AnimationClip::Duration() const {
    if (length > 0.0f)
        return length;
    // Starting from 0 gives an empty clip a duration of 0. Curves ending at 1.5 and an event at 2
    // give 2.
    float latest = 0.0f;
    for (const ClipCurve& curve : curves)
        latest = std::max(latest, curve.curve.EndTime());
    for (const AnimationEvent& event : events)
        latest = std::max(latest, event.time);
    return latest;
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Name("Engine::AnimationClip")
        .Field<&AnimationClip::name>("name")
        .Field<&AnimationClip::length>("length")
        .Field<&AnimationClip::curves>("curves")
        .Field<&AnimationClip::events>("events");
}

}  // namespace Engine
