#include "Scripts/LevelInputHandler.h"

#include "Engine/Core/Delegate.h"

void LevelInputHandler::OnStart() {
    fingerTap = GetComponent<Engine::TapSource>();
    fingerTap->OnFingerTap().AddListener(Engine::Bind<&LevelInputHandler::TapHandler>(*this));
}

void LevelInputHandler::OnDestroy() {
    if (fingerTap)
        fingerTap->OnFingerTap().RemoveListener(Engine::Bind<&LevelInputHandler::TapHandler>(*this));
}

void LevelInputHandler::TapHandler(Engine::Finger& finger) {
    onFingerTap.Invoke(finger);
}
