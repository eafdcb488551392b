#pragma once
#include "Engine/Core/Ref.h"
#include "Velnor/Base/IEvent.h"

// Only declared: the die's own header includes this event, which it raises.
namespace Velnor::Zandor {
class Dice;
}

namespace Velnor::Events {

// Raised by a die on its second tap; the dice area remembers it, targets switch their outlines on.
// Handlers compare the die by identity.
struct DiceCharged : Velnor::Base::IEvent {
    explicit DiceCharged(Engine::Ref<Velnor::Zandor::Dice> dice) : dice(dice) {}

    Engine::Ref<Velnor::Zandor::Dice> dice;  // the die that was charged
};

}  // namespace Velnor::Events
