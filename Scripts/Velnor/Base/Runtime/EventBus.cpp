#include "Scripts/Velnor/Base/Runtime/EventBus.h"

namespace Velnor::Base {
namespace {
constexpr std::size_t initialQueueCapacity = 32;
}  // namespace

EventBus::EventBus() : queue(initialQueueCapacity) {}

EventBus::~EventBus() = default;

std::size_t EventBus::NextTypeIndex() {
    static std::size_t next = 0;
    return ++next;
}

void EventBus::Enqueue(std::unique_ptr<PendingEvent> event) {
    if (queuedCount == queue.size()) {
        std::vector<std::unique_ptr<PendingEvent>> grown(queue.size() * 2);
        for (std::size_t i = 0; i < queuedCount; ++i) {
            grown[i] = std::move(queue[(queuedHead + i) % queue.size()]);
        }
        queue = std::move(grown);
        queuedHead = 0;
    }
    queue[(queuedHead + queuedCount) % queue.size()] = std::move(event);
    ++queuedCount;
}

void EventBus::DeliverQueued() {
    // Each queued delivery ends at depth 0 too; only the outermost one empties the queue, so a long chain
    // of queued events is a loop here rather than a recursion.
    if (deliveringQueued)
        return;
    deliveringQueued = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{deliveringQueued};
    while (queuedCount > 0) {
        std::unique_ptr<PendingEvent> next = std::move(queue[queuedHead]);
        queuedHead = (queuedHead + 1) % queue.size();
        --queuedCount;
        next->Deliver(*this);
    }
}

}  // namespace Velnor::Base
