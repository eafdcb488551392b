#pragma once
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Raised by the director when the first enemy's outlines should come on.
struct Enemy01ShowOutline : Velnor::Base::IEvent {};

}  // namespace Velnor::Events
