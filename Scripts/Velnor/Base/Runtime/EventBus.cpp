#include "Velnor/Base/EventBus.h"

#include <stdexcept>

namespace Velnor::Base {
namespace {
constexpr std::size_t initialQueueCapacity = 32;
}  // namespace

void EventBus::Open() {
    Reset();
    if (queue.empty())
        queue.resize(initialQueueCapacity);
    state = State::Idle;
}

void EventBus::Close() {
    Reset();
    state = State::Closed;
}

void EventBus::Reset() {
    for (ListenerListBase* list : lists)
        list->Clear();
    withPending.clear();
    queuedHead = 0;
    queuedCount = 0;
    deliveringQueued = false;
}

void EventBus::Enlist(ListenerListBase& list) {
    lists.push_back(&list);
    list.listed = true;
}

void EventBus::ThrowClosed() {
    throw std::logic_error(
        "CentralBus: the event bus does not exist; CentralBus::InitOnLoad has not run. Call "
        "Velnor::Base::RegisterLayer() before creating the Engine::Runtime");
}

void EventBus::Enqueue(QueuedEvent event) {
    const std::size_t mask = queue.size() - 1;
    if (queuedCount == queue.size()) {
        std::vector<QueuedEvent> grown(queue.size() * 2);
        for (std::size_t i = 0; i < queuedCount; ++i)
            grown[i] = queue[(queuedHead + i) & mask];
        queue = std::move(grown);
        queuedHead = 0;
        Enqueue(event);
        return;
    }
    queue[(queuedHead + queuedCount) & mask] = event;
    ++queuedCount;
}

void EventBus::DeliverQueued() {
    // Each queued delivery ends outside any delivery too; only the first one empties the queue, so a long
    // chain of queued events is a loop here rather than a recursion.
    if (deliveringQueued)
        return;
    deliveringQueued = true;
    struct Reset {
        EventBus& bus;
        ~Reset() {
            bus.deliveringQueued = false;
            // The copies are kept until the queue is empty: indices into them stay valid meanwhile.
            if (bus.queuedCount > 0)
                return;
            for (ListenerListBase* list : bus.withPending)
                list->ClearPending();
            bus.withPending.clear();
        }
    } reset{*this};
    while (queuedCount > 0) {
        const QueuedEvent next = queue[queuedHead];
        queuedHead = (queuedHead + 1) & (queue.size() - 1);
        --queuedCount;
        next.list->DeliverPending(*this, next.index);
    }
}

}  // namespace Velnor::Base
