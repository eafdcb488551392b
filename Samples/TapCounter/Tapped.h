#pragma once
#include <glm/vec2.hpp>

#include <Velnor/Base/IEvent.h>

namespace TapGame {

// Raised on the CentralBus for every finger tap on the screen.
struct Tapped : Velnor::Base::IEvent {
    glm::vec2 position{};  // screen pixels, origin at the bottom left
};

}  // namespace TapGame
