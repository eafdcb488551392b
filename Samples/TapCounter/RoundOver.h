#pragma once
#include <cstdint>

#include <Velnor/Base/IEvent.h>

namespace TapGame {

// Raised on the CentralBus when a round's time is up.
struct RoundOver : Velnor::Base::IEvent {
    std::int32_t taps = 0;
    std::int32_t best = 0;  // the high score after this round
    bool newBest = false;
};

}  // namespace TapGame
