/*
 * Resolves one camera system at creation, then passes three kinds of bus events straight through
 * to it. Each handler reads cameraSystem at the moment of its event, so a target replaced later is
 * picked up without reconnecting.
 */
#include "Velnor/Base/Components/CameraEventRelay.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Base {

void CameraEventRelay::OnCreate() {
    if (!cameraSystem)
        cameraSystem = GetComponent<CameraSystem>();
    if (!cameraSystem) {
        throw Engine::MissingReference("CameraEventRelay on \"" + sceneObject().Name() +
                                       "\": no camera system is set and its object has none; set "
                                       "cameraSystem or add a CameraSystem to the same object");
    }
    // Connecting comes after the check above, so no handler can run for a relay whose creation
    // failed. The connections are kept in members so that the subscriptions last as long as the
    // relay does.
    transition = CentralBus::Connect(Engine::Bind<&CameraEventRelay::OnTransition>(*this), 0.0f);
    registered = CentralBus::Connect(Engine::Bind<&CameraEventRelay::OnRegister>(*this), 0.0f);
    unregistered = CentralBus::Connect(Engine::Bind<&CameraEventRelay::OnUnregister>(*this), 0.0f);
}

void CameraEventRelay::OnTransition(Events::CameraTransitionEvent& eventData) {
    cameraSystem->StartTransition(eventData);
}

void CameraEventRelay::OnRegister(Events::RegisterCameraEvent& eventData) {
    cameraSystem->RegisterCamera(eventData.camera.Get());
}

void CameraEventRelay::OnUnregister(Events::UnregisterCameraEvent& eventData) {
    cameraSystem->UnRegisterCamera(eventData.camera.Get());
}

void CameraEventRelay::Describe(Engine::TypeBuilder<CameraEventRelay>& type) {
    type.Field<&CameraEventRelay::cameraSystem>("cameraSystem");
}

}  // namespace Velnor::Base
