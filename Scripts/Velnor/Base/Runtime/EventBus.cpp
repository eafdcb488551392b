#include "Velnor/Base/EventBus.h"

#include <algorithm>
#include <stdexcept>

namespace Velnor::Base {

void EventBus::Open() {
    busy = Reset();
}

void EventBus::Close() {
    busy = Reset() | Closed;
}

std::uint32_t EventBus::Reset() {
    bool walkedLostEntries = false;
    for (ListWork clear : listed)
        walkedLostEntries = clear() || walkedLostEntries;
    DropQueued();
    // A delivery in progress stays marked as one: the listener that ended or started a Runtime returns to it.
    return (busy & (Delivering | Compact)) | (walkedLostEntries ? Compact : 0);
}

void EventBus::DropQueued() {
    while (queuedCount > 0) {
        const QueuedEvent next = queue[queueUsed - queuedCount];
        --queuedCount;
        next.run(*this, next.event, false);
    }
    // A listener of a queued event that closes the bus comes here while its event is delivered: the loop
    // delivering it releases it and empties the queue.
    if (!deliveringQueued)
        queueUsed = 0;
}

void EventBus::ThrowClosed() {
    throw std::logic_error(
        "CentralBus: the event bus does not exist; CentralBus::InitOnLoad has not run. Call "
        "Velnor::Base::RegisterLayer() before creating the Engine::Runtime");
}

void EventBus::AfterDelivery(void (*compactWalked)()) {
    if ((busy & Compact) != 0) {
        busy &= ~Compact;
        compactWalked();
    }
    if ((busy & Queued) != 0)
        DeliverQueued();
}

void EventBus::DeliverQueued() {
    // Each queued delivery ends outside any delivery too; only the first one empties the queue, so a long
    // chain of queued events is a loop here rather than a recursion.
    if (deliveringQueued)
        return;
    deliveringQueued = true;
    // Events left by a delivery that threw stay marked, for the next delivery to take on.
    struct Reset {
        EventBus& bus;
        ~Reset() {
            bus.deliveringQueued = false;
            if (bus.queuedCount > 0)
                bus.busy |= Queued;
        }
    } reset{*this};
    while (queuedCount > 0) {
        // Marked again by any event the listeners queue: a queued delivery that queues nothing ends at once.
        busy &= ~Queued;
        const QueuedEvent next = queue[queueUsed - queuedCount];
        --queuedCount;
        next.run(*this, next.event, true);
    }
    queueUsed = 0;
}

void EventBus::GrowQueue() {
    queue.resize(std::max<std::size_t>(16, queue.size() * 2));
}

}  // namespace Velnor::Base
