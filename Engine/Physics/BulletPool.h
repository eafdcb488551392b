#pragma once
#include <array>
#include <cstddef>

namespace Engine {

// Where Bullet's memory comes from. Its broadphase trees free and allocate a node whenever a collider moves
// from one of their sets to the other, several times a second in steady play; small blocks are therefore
// kept by size class and handed out again, and only larger ones go to the C++ allocator every time. The
// kept blocks go back to the allocator when the last physics world ends (a User is alive for each one), so
// nothing is held between Runtimes. Thread-safe: Bullet may allocate wherever a physics world is used.
class BulletPool {
public:
    static constexpr std::size_t SizeClasses = 64;  // blocks of up to 1 KiB are kept: rigid bodies too
    // How many blocks of each kept size something takes.
    using BlockCounts = std::array<std::size_t, SizeClasses>;

    static void* Allocate(std::size_t size);
    static void Free(void* memory);

    // Adds `count` blocks of `size` bytes to `counts`; a size that is never kept adds nothing.
    static void Count(BlockCounts& counts, std::size_t size, std::size_t count = 1);
    // Makes as many blocks as it takes for at least `counts` of each size to be free, so that what they
    // were counted for takes nothing from the heap. Kept until the last physics world ends, as freed ones.
    static void Stock(const BlockCounts& counts);
    // Free blocks kept for a request of `size` bytes, for tests.
    static std::size_t KeptFor(std::size_t size);

    // Blocks handed out again since the process started, and blocks Allocate took from the heap, for tests.
    static std::size_t Reused();
    static std::size_t FromHeap();

    class User {
    public:
        User();
        ~User();
        User(const User&) = delete;
        User& operator=(const User&) = delete;
    };
};

}  // namespace Engine
