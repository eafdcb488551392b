#include "TapToBus.h"

#include <Engine/Core/Delegate.h>
#include <Engine/Input/TapSource.h>
#include <Velnor/Base/CentralBus.h>

#include "Tapped.h"

namespace TapGame {

void TapToBus::OnCreate() {
    tapConnection =
        GetComponent<Engine::TapSource>()->OnFingerTap().Connect(Engine::Bind<&TapToBus::OnFingerTap>(*this));
}

void TapToBus::OnFingerTap(Engine::Finger& finger) {
    Tapped tapped;
    tapped.position = finger.ScreenPosition();
    Velnor::Base::CentralBus::Raise(tapped);
}

}  // namespace TapGame
