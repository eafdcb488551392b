#pragma once

namespace Velnor::Base {

// Marker base of every event type carried by the CentralBus. Events are small value records, copied when
// raised, so the marker has no operations and no virtual destructor.
struct IEvent {};

}  // namespace Velnor::Base
