#pragma once
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Asks the camera system to add a virtual camera to the end of its list.
struct RegisterCameraEvent : Velnor::Base::IEvent {
    explicit RegisterCameraEvent(Engine::Ref<Engine::VirtualCamera> camera) : camera(camera) {}

    Engine::Ref<Engine::VirtualCamera> camera;
};

}  // namespace Velnor::Events
