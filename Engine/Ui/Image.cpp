/*
 * Limits an image's fill amount to 0..1 and names its fields for content.
 */
#include "Engine/Ui/Image.h"

#include <algorithm>
#include <cmath>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

float Image::Clamped(float value) {
    // NaN is tested first because its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void Image::SetFillAmount(float value) {
    fillAmount = Clamped(value);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Name("Engine::Image")
        .Field<&Image::color>("color")
        .Field<&Image::fillAmount>("fillAmount")
        .Field<&Image::fillMethod>("fillMethod")
        .Field<&Image::picture>("picture");
}

}  // namespace Engine
