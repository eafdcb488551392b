#pragma once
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
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
    // Puts `count` new blocks for objects of `size` bytes on their class's free list, so that making that
    // many later asks the heap for nothing: a template sets one copy's blocks aside when it loads, and its
    // first copy, built during play, takes them. Main thread; sizes beyond the classes are ignored.
    static void Stock(std::size_t size, std::size_t count);
};

}  // namespace Engine
