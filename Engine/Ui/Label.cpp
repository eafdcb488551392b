/*
 * Names a label's fields and its SetText method for content, and floors the font size on reading,
 * so the stored one may be negative.
 */
#include "Engine/Ui/Label.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

float Label::FontSize() const {
    return std::max(fontSize, 0.0f);
}

void Label::Describe(TypeBuilder<Label>& type) {
    type.Name("Engine::Label")
        .Field<&Label::text>("text")
        .Field<&Label::fontSize>("fontSize")
        .Field<&Label::color>("color")
        .Field<&Label::alignment>("alignment")
        .Method<&Label::SetText>("SetText");
}

}  // namespace Engine
