#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/TapSource.h"

// Forwards the finger taps of the TapSource on its own scene object to OnFingerTap, once per tap.
class LevelInputHandler : public Engine::Component {
public:
    // The level subscribes here.
    Engine::EventSink<Engine::Finger&> OnFingerTap() { return onFingerTap; }

protected:
    void OnStart() override;

private:
    void TapHandler(Engine::Finger& finger);

    Engine::Ref<Engine::TapSource> fingerTap;
    Engine::Connection tapped;
    Engine::Event<Engine::Finger&> onFingerTap;
};
