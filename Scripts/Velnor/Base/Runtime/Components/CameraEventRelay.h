#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/Components/CameraSystem.h"
#include "Velnor/Base/Events/CameraTransitionEvent.h"
#include "Velnor/Base/Events/RegisterCameraEvent.h"
#include "Velnor/Base/Events/UnregisterCameraEvent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Velnor::Base {

// Hosts a CameraSystem on the CentralBus: from creation until it is destroyed it forwards every
// CameraTransitionEvent to StartTransition and the cameras of RegisterCameraEvent and
// UnregisterCameraEvent to RegisterCamera and UnRegisterCamera, subscribed with priority 0.
// The camera system is the authored one, or else the one on the relay's own object; having neither is a
// caller error (Engine::MissingReference from creation, and nothing is subscribed).
class CameraEventRelay : public Engine::Component {
public:
    CameraSystem* Target() const { return cameraSystem.Get(); }
    // Takes effect for events raised from then on.
    void SetTarget(CameraSystem* value) { cameraSystem = value; }

    static void Describe(Engine::TypeBuilder<CameraEventRelay>& type);

protected:
    void OnCreate() override;

private:
    void OnTransition(Events::CameraTransitionEvent& eventData);
    void OnRegister(Events::RegisterCameraEvent& eventData);
    void OnUnregister(Events::UnregisterCameraEvent& eventData);

    Engine::Ref<CameraSystem> cameraSystem;  // authored; none: the one on this object
    Engine::Connection transition;
    Engine::Connection registered;
    Engine::Connection unregistered;
};

}  // namespace Velnor::Base
