/*
 * Finds the moment a key goes down by comparing its state with the one stored by the previous
 * call.
 */
#include "Scripts/Ui/KeyPress.h"

#include "Engine/Input/Input.h"

namespace Velnor::Zandor::Ui {

bool KeyPress::Pressed() {
    const bool now = Engine::Input::KeyHeld(key);
    const bool pressed = now && !held;
    // Stored on every call, so a release arms the next press: up, down, down, up, down gives true
    // on the second and fifth calls.
    held = now;
    return pressed;
}

}  // namespace Velnor::Zandor::Ui
