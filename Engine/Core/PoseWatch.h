#pragma once
#include <vector>

namespace Engine {

// A system's mark on a transform (see Transform::AddWatch): when the transform's world pose changes, the
// mark queues itself once in the system's list of changed ones, so the system visits only what moved.
class PoseWatch {
public:
    explicit PoseWatch(std::vector<PoseWatch*>& changedList) : changed(&changedList) {}

    bool Queued() const { return queued; }
    void Queue() {
        if (queued)
            return;
        queued = true;
        changed->push_back(this);
    }
    // Called by the system as it takes the mark off its list.
    void Taken() { queued = false; }
    // Takes the mark off the list while it is still there, before the mark is destroyed.
    void Withdraw() {
        if (!queued)
            return;
        std::erase(*changed, this);
        queued = false;
    }

private:
    std::vector<PoseWatch*>* changed;
    bool queued = false;
};

}  // namespace Engine
