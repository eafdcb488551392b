/*
 * Hands out memory in size classes 16 bytes apart and keeps freed small blocks on one linked list
 * per class for reuse. Allocate writes the class into a header before the returned memory, and
 * Free reads it back to choose between a list and the heap. One mutex guards the lists and
 * counters. Blocks are kept on Free only while a User is alive, and the last User to end empties
 * every list.
 */
#include "Engine/Physics/BulletPool.h"

#include <array>
#include <mutex>
#include <new>

namespace Engine {
namespace {

// Each block starts with a header that names its class, so that Free can tell where it goes.
constexpr std::size_t HeaderSize = alignof(std::max_align_t);
constexpr std::size_t ClassStep = 16;  // bytes
constexpr std::size_t ClassCount = BulletPool::SizeClasses;
constexpr std::size_t Unkept = ClassCount;  // the class of a larger block

// The link is stored in the free block itself, over its header, so a kept block no longer knows
// its class.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex guard;
    std::array<FreeBlock*, ClassCount> kept{};
    std::array<std::size_t, ClassCount> keptCounts{};
    std::size_t users = 0;
    std::size_t reused = 0;
    std::size_t fromHeap = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// Rounds up to a class: 1 to 16 bytes give 0, 17 gives 1, 1024 gives 63, and 1025 is Unkept. Zero
// is handled apart because size - 1 would wrap around.
std::size_t ClassOf(std::size_t size) {
    const std::size_t wanted = size == 0 ? 0 : (size - 1) / ClassStep;
    return wanted < ClassCount ? wanted : Unkept;
}

std::size_t BytesOf(std::size_t sizeClass) {
    return HeaderSize + (sizeClass + 1) * ClassStep;
}

// The caller must hold the guard, and sizeClass must not be Unkept, which lies past the end of
// both arrays.
void Keep(Pool& pool, void* block, std::size_t sizeClass) {
    pool.kept[sizeClass] = new (block) FreeBlock{pool.kept[sizeClass]};
    ++pool.keptCounts[sizeClass];
}

void ReleaseKept(Pool& pool) {
    for (FreeBlock*& head : pool.kept) {
        while (head) {
            // Read before the delete, since the link lives in the block being freed.
            FreeBlock* next = head->next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
    pool.keptCounts = {};
}

}  // namespace

void* BulletPool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    void* block = nullptr;
    {
        Pool& pool = ThePool();
        const std::lock_guard lock(pool.guard);
        FreeBlock* head = sizeClass != Unkept ? pool.kept[sizeClass] : nullptr;
        if (head) {
            pool.kept[sizeClass] = head->next;
            --pool.keptCounts[sizeClass];
            ++pool.reused;
            block = head;
        } else {
            ++pool.fromHeap;
        }
    }
    // The heap is called after the lock is released, so other threads need not wait for it.
    if (!block)
        block = ::operator new(sizeClass != Unkept ? BytesOf(sizeClass) : HeaderSize + size);
    *static_cast<std::size_t*>(block) = sizeClass;
    return static_cast<char*>(block) + HeaderSize;
}

void BulletPool::Free(void* memory) {
    if (!memory)
        return;
    void* block = static_cast<char*>(memory) - HeaderSize;
    // Must be read before Keep, which overwrites the header with the list link.
    const std::size_t sizeClass = *static_cast<std::size_t*>(block);
    if (sizeClass != Unkept) {
        Pool& pool = ThePool();
        const std::lock_guard lock(pool.guard);
        if (pool.users > 0) {
            Keep(pool, block, sizeClass);
            return;
        }
    }
    ::operator delete(block);
}

void BulletPool::Count(BlockCounts& counts, std::size_t size, std::size_t count) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass != Unkept)
        counts[sizeClass] += count;
}

void BulletPool::Stock(const BlockCounts& counts) {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    for (std::size_t sizeClass = 0; sizeClass < ClassCount; ++sizeClass) {
        // Tops up rather than adds: with 3 blocks kept and 5 wanted, it makes 2.
        while (pool.keptCounts[sizeClass] < counts[sizeClass])
            Keep(pool, ::operator new(BytesOf(sizeClass)), sizeClass);
    }
}

std::size_t BulletPool::KeptFor(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    return sizeClass != Unkept ? pool.keptCounts[sizeClass] : 0;
}

std::size_t BulletPool::Reused() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    return pool.reused;
}

std::size_t BulletPool::FromHeap() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    return pool.fromHeap;
}

BulletPool::User::User() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    ++pool.users;
}

BulletPool::User::~User() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    if (--pool.users == 0)
        ReleaseKept(pool);
}

}  // namespace Engine
