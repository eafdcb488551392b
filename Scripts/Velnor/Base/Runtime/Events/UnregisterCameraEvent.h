#pragma once
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Asks the camera system to drop the first entry of a virtual camera from its list.
struct UnregisterCameraEvent : Velnor::Base::IEvent {
    explicit UnregisterCameraEvent(Engine::Ref<Engine::VirtualCamera> camera) : camera(camera) {}

    Engine::Ref<Engine::VirtualCamera> camera;
};

}  // namespace Velnor::Events
