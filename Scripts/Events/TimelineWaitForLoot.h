#pragma once
#include <cstdint>

#include "Velnor/Base/IEvent.h"

namespace Velnor::Events {

// Raised by the director when a timeline marker stops at a loot point; the loot with this index lights up.
struct TimelineWaitForLoot : Velnor::Base::IEvent {
    explicit TimelineWaitForLoot(std::int32_t lootIndex) : lootIndex(lootIndex) {}

    std::int32_t lootIndex;  // the loot point's number in this level, from 0
};

}  // namespace Velnor::Events
