/*
 * Keeps a label's text equal to a prefix and an integer value.
 */
#include "ValueLabel.h"

#include <Engine/Content/TypeBuilder.h>
#include <Engine/Core/Delegate.h>

namespace TapGame {

void ValueLabel::Describe(Engine::TypeBuilder<ValueLabel>& type) {
    type.Field<&ValueLabel::value>("value").Field<&ValueLabel::prefix>("prefix");
}

void ValueLabel::OnCreate() {
    label = GetComponent<Engine::Label>();
    valueConnection = value->Connect(Engine::Bind<&ValueLabel::Show>(*this));
    // Shows the value held now, so the label need not wait for the next write.
    Show(value->Value());
}

void ValueLabel::Show(std::int32_t shown) {
    label->SetText(prefix + std::to_string(shown));
}

}  // namespace TapGame
