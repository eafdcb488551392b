/*
 * Passes finger taps from the TapSource on the same scene object to the bus, with their screen
 * position.
 */
#include "TapToBus.h"

#include <stdexcept>

#include <Engine/Core/Delegate.h>
#include <Engine/Input/TapSource.h>
#include <Velnor/Base/CentralBus.h>

#include "Tapped.h"

namespace TapGame {

void TapToBus::OnCreate() {
    Engine::TapSource* taps = GetComponent<Engine::TapSource>();
    // Without a source no tap would ever reach the bus, so creation fails at once.
    if (!taps)
        throw std::logic_error(
            "TapGame::TapToBus has no Engine::TapSource beside it; add one to its scene object");
    tapConnection = taps->OnFingerTap().Connect(Engine::Bind<&TapToBus::OnFingerTap>(*this));
}

void TapToBus::OnFingerTap(Engine::Finger& finger) {
    Tapped tapped;
    tapped.position = finger.ScreenPosition();
    Velnor::Base::CentralBus::Raise(tapped);
}

}  // namespace TapGame
