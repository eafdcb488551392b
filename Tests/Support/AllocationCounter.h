#pragma once
#include <cstddef>

namespace Testing {

// Counts global operator new calls on this thread while alive: allocation counts are deterministic,
// unlike timings, so steady-state "allocates nothing" is a plain assertion.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;
};

}  // namespace Testing
