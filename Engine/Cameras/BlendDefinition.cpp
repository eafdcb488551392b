/*
 * Turns the progress of a blend into the weight of the new view, and describes the blend's
 * settings to content.
 */
#include "Engine/Cameras/BlendDefinition.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

float BlendDefinition::Weight(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            // Smoothstep, slow at both ends: 0.25 gives about 0.156, 0.5 gives 0.5.
            return t * t * (3.0f - 2.0f * t);
        // A cut is wholly the new view, whatever the fraction.
        case BlendStyle::Cut:
            break;
    }
    return 1.0f;
}

void BlendDefinition::Describe(TypeBuilder<BlendDefinition>& type) {
    type.Name("Engine::BlendDefinition")
        .Field<&BlendDefinition::style>("style")
        .Field<&BlendDefinition::duration>("duration");
}

}  // namespace Engine
