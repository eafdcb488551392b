/*
 * Carries out clicks the canvas detects, and drops a held press when the button is disabled or
 * made non-interactable.
 */
#include "Engine/Ui/Button.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value)
        pressed = false;
}

void Button::Click() {
    Audio::Play(clickSound);
    onClick.Invoke();
}

void Button::OnDisable() {
    // Canvas::OnPointerUp then finds IsPressed() false and returns before Click, even if the
    // button is enabled again before the release.
    pressed = false;
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Name("Engine::Button")
        .Field<&Button::onClick>("onClick")
        .Field<&Button::interactable>("interactable")
        .Field<&Button::clickSound>("clickSound")
        .Method<&Button::SetInteractable>("SetInteractable");
}

}  // namespace Engine
