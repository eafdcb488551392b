#pragma once
#include <cstddef>
#include <deque>

namespace Engine {

// Scratch lists for work that may run again from inside itself (hooks that destroy, activate or build):
// each nesting depth has a list of its own, kept with its storage between uses, so that repeated work
// allocates nothing once its lists have grown. A deque keeps the lists in place as depths are added.
// Main thread only.
template <class List>
class NestedScratch {
public:
    // The current depth's list, cleared, for as long as the Use lives.
    class Use {
    public:
        explicit Use(NestedScratch& scratch) : owner(scratch), list(scratch.Enter()) {}
        ~Use() { --owner.depth; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        List& operator*() const { return list; }
        List* operator->() const { return &list; }

    private:
        NestedScratch& owner;
        List& list;
    };

    // Room for `count` entries in the outermost depth's list.
    void ReserveOutermost(std::size_t count) {
        if (lists.empty())
            lists.emplace_back();
        lists.front().reserve(count);
    }

private:
    List& Enter() {
        if (depth == lists.size())
            lists.emplace_back();
        List& list = lists[depth++];
        list.clear();
        return list;
    }

    std::deque<List> lists;
    std::size_t depth = 0;
};

}  // namespace Engine
