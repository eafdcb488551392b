#pragma once
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Raised by the director when a timeline marker holds the timeline until the next tap.
struct TimelineWaitForTap : Velnor::Base::IEvent {};

}  // namespace Velnor::Events
