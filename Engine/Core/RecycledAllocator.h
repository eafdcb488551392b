#pragma once
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "Engine/Core/ObjectMemory.h"

namespace Engine {

// A standard allocator over ObjectMemory, for the lists that are made and dropped with engine objects (a
// scene object's components and children, a component's own lists): a destroyed object's list storage
// goes back to its size class, and the next list of that size, say in a copy of the same template, takes
// it instead of asking the heap.
template <class T>
class RecycledAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "recycled blocks have the default alignment of operator new");

    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(ObjectMemory::Allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        ObjectMemory::Release(memory, count * sizeof(T));
    }

    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using RecycledVector = std::vector<T, RecycledAllocator<T>>;
// Authored text of engine objects, such as a label's or a picture's path, which a template's copies take
// from the memory the template stocked.
using RecycledString = std::basic_string<char, std::char_traits<char>, RecycledAllocator<char>>;

}  // namespace Engine
