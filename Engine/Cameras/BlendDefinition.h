#pragma once
#include <cstdint>

namespace Engine {

template <class T>
class TypeBuilder;

// How a brain moves from one view to the next: at once, or over `duration` seconds along a curve.
enum class BlendStyle : std::int32_t { Cut = 0, EaseInOut = 1, Linear = 2 };

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float duration = 2.0f;  // seconds; 0 or less is a cut

    bool IsCut() const { return style == BlendStyle::Cut || !(duration > 0.0f); }
    // The weight of the new view at `fraction` (0..1) of the blend.
    float Weight(float fraction) const;

    static void Describe(TypeBuilder<BlendDefinition>& type);
};

}  // namespace Engine
