#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// A list of registered objects that may be added to and removed from while it is being walked: an entry
// removed during a walk is skipped from then on, one added during a walk is first visited by the next.
template <class T>
class WalkList {
public:
    void Add(T& item) {
        if (std::find(items.begin(), items.end(), &item) == items.end())
            items.push_back(&item);
    }
    void Remove(T& item) {
        std::replace(items.begin(), items.end(), &item, static_cast<T*>(nullptr));
        CompactWhenIdle();
    }
    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), &item) != items.end(); }

    // Calls visit(item) for each entry in the order added; stops early when visit returns true.
    // Returns the item that stopped the walk, or nullptr.
    template <class F>
    T* Walk(F&& visit) {
        ++depth;
        T* stoppedAt = nullptr;
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count && !stoppedAt; ++i) {
            T* item = items[i];
            if (item && visit(*item))
                stoppedAt = item;
        }
        --depth;
        CompactWhenIdle();
        return stoppedAt;
    }

private:
    void CompactWhenIdle() {
        if (depth == 0)
            std::erase(items, nullptr);
    }

    std::vector<T*> items;
    int depth = 0;
};

}  // namespace Engine
