#pragma once
#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Raised by the dice area when the charged die is used; targets switch their outlines off.
struct DiceUsed : Velnor::Base::IEvent {};

}  // namespace Velnor::Events
