#pragma once
#include <array>
#include <cstddef>

namespace Engine {

// Memory for engine objects (scene objects, components, data assets) and the records made and dropped with
// them (routine frames, physics records), kept per size class: a destroyed object's block goes on its
// class's free list and the next object of that size takes it, so that instantiating a template again, once
// an earlier copy was destroyed, asks the heap for nothing. Lists are
// used on the main thread only; other threads take their blocks from the heap, and any block may go back
// to either. Free blocks are never returned to the heap: the lists are reachable from a static to the end,
// so objects destroyed during static destruction still find them, and leak checkers see nothing lost.
class ObjectMemory {
public:
    static constexpr std::size_t SizeClasses =
        256;  // up to 4 KiB; larger objects come from the heap directly
    // Free blocks wanted, per size class.
    using BlockCounts = std::array<std::size_t, SizeClasses>;

    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
    // Adds `count` blocks for objects of `size` bytes to `counts`; sizes beyond the classes are left out.
    static void Count(BlockCounts& counts, std::size_t size, std::size_t count = 1);
    // Makes new blocks until each class has at least its count free, so that building that much later asks
    // the heap for nothing: the templates a Runtime loads set their copies' blocks aside, and their first
    // copies, built during play, take them. Counts already free are not stocked again, so that a process
    // that loads its templates anew (another Runtime, a reloaded scene) does not grow the lists. Main thread.
    static void Stock(const BlockCounts& counts);
};

}  // namespace Engine
