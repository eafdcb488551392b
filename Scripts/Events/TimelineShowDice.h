#pragma once
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Raised by the director when a timeline marker asks for the dice; the dice area readies its dice.
struct TimelineShowDice : Velnor::Base::IEvent {};

}  // namespace Velnor::Events
