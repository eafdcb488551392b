#include "Engine/Ui/Image.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Name("Engine::Image")
        .Field<&Image::color>("color")
        .Field<&Image::fillAmount>("fillAmount")
        .Field<&Image::fillMethod>("fillMethod")
        .Field<&Image::picture>("picture");
}

}  // namespace Engine
