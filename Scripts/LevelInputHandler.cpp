/*
 * Connects to the tap source at start and raises its own event for each tap, passing the same
 * finger on.
 */
#include "Scripts/LevelInputHandler.h"

#include "Engine/Core/Delegate.h"

void LevelInputHandler::OnStart() {
    fingerTap = GetComponent<Engine::TapSource>();
    tapped = fingerTap->OnFingerTap().Connect(Engine::Bind<&LevelInputHandler::TapHandler>(*this));
}

void LevelInputHandler::TapHandler(Engine::Finger& finger) {
    onFingerTap.Invoke(finger);
}
