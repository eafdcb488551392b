#pragma once
#include <Engine/Core/Component.h>
#include <Engine/Core/Connection.h>
#include <Engine/Input/Finger.h>

namespace TapGame {

// Puts every tap of the TapSource on its scene object on the CentralBus as a Tapped event, so that whoever
// cares about taps listens to the bus and needs no reference to the input.
class TapToBus : public Engine::Component {
protected:
    void OnCreate() override;

private:
    void OnFingerTap(Engine::Finger& finger);

    Engine::Connection tapConnection;
};

}  // namespace TapGame
