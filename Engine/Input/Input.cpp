/*
 * Static front for the input state: each call looks up the current InputSystem afresh and forwards
 * to it, so nothing is cached here between calls.
 */
#include "Engine/Input/Input.h"

#include "Engine/Input/InputSystem.h"

namespace Engine {

// Input.h states the key count itself instead of including InputSystem; a change to just one of
// the two stops the build here.
static_assert(Input::KeyCount == InputSystem::KeyCount);

glm::vec2 Input::PointerPosition() {
    return InputSystem::Current().PointerPosition();
}
bool Input::PrimaryButtonHeld() {
    return InputSystem::Current().PrimaryHeld();
}
bool Input::PrimaryButtonPressed() {
    return InputSystem::Current().PrimaryPressed();
}
bool Input::PrimaryButtonReleased() {
    return InputSystem::Current().PrimaryReleased();
}
bool Input::KeyHeld(int key) {
    return InputSystem::Current().KeyHeld(key);
}
// Hands out a reference, not a copy: callers copy what they need beyond this frame.
const std::vector<Finger>& Input::Fingers() {
    return InputSystem::Current().Fingers();
}
void Input::AddSource(InputSource& source) {
    InputSystem::Current().AddSource(source);
}
void Input::RemoveSource(InputSource& source) {
    InputSystem::Current().RemoveSource(source);
}
void Input::AddPointerConsumer(PointerConsumer& consumer) {
    InputSystem::Current().AddPointerConsumer(consumer);
}
void Input::RemovePointerConsumer(PointerConsumer& consumer) {
    InputSystem::Current().RemovePointerConsumer(consumer);
}

}  // namespace Engine
