#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Asks the camera system to switch to the camera whose scene object has this name, by blend or by cut.
// Any value other than Blend is taken as a cut.
struct CameraTransitionEvent : Velnor::Base::IEvent {
    enum class Transition : std::int32_t { Blend = 0, Cut = 1 };

    CameraTransitionEvent() = default;
    CameraTransitionEvent(std::string camera, Transition transition)
        : camera(std::move(camera)), transition(transition) {}

    std::string camera;
    Transition transition = Transition::Blend;
};

}  // namespace Velnor::Events
