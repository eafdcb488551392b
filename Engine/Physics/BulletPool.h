#pragma once
#include <cstddef>

namespace Engine {

// Where Bullet's memory comes from. Its broadphase trees free and allocate a node whenever a collider moves
// from one of their sets to the other, several times a second in steady play; small blocks are therefore
// kept by size class and handed out again, and only larger ones go to the C++ allocator every time. The
// kept blocks go back to the allocator when the last physics world ends (a User is alive for each one), so
// nothing is held between Runtimes. Thread-safe: Bullet may allocate wherever a physics world is used.
class BulletPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory);

    // Blocks handed out again since the process started, for tests.
    static std::size_t Reused();

    class User {
    public:
        User();
        ~User();
        User(const User&) = delete;
        User& operator=(const User&) = delete;
    };
};

}  // namespace Engine
