#include "Velnor/Base/EventBus.h"

#include <stdexcept>

namespace Velnor::Base {

void EventBus::Open() {
    Reset();
    state = State::Idle;
}

void EventBus::Close() {
    Reset();
    state = State::Closed;
}

void EventBus::Reset() {
    for (ListWork clear : listed)
        clear();
    DropQueued();
    deliveringQueued = false;
}

void EventBus::DropQueued() {
    // The copies are kept until the queue is empty: indices into them stay valid meanwhile.
    for (ListWork clear : withPending)
        clear();
    withPending.clear();
    queue.clear();
    queuedCount = 0;
}

void EventBus::ThrowClosed() {
    throw std::logic_error(
        "CentralBus: the event bus does not exist; CentralBus::InitOnLoad has not run. Call "
        "Velnor::Base::RegisterLayer() before creating the Engine::Runtime");
}

void EventBus::DeliverQueued() {
    // Each queued delivery ends outside any delivery too; only the first one empties the queue, so a long
    // chain of queued events is a loop here rather than a recursion.
    if (deliveringQueued)
        return;
    deliveringQueued = true;
    struct Reset {
        EventBus& bus;
        ~Reset() { bus.deliveringQueued = false; }
    } reset{*this};
    while (queuedCount > 0) {
        const QueuedEvent next = queue[queue.size() - queuedCount];
        --queuedCount;
        next.deliver(*this, next.index);
    }
    DropQueued();
}

}  // namespace Velnor::Base
