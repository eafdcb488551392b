#pragma once
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Raised by the level's loot sequence at the first loot point; the first enemy hides its gun.
struct Enemy01RemoveGun : Velnor::Base::IEvent {};

}  // namespace Velnor::Events
