#include "Engine/Physics/BulletPool.h"

#include <array>
#include <mutex>
#include <new>

namespace Engine {
namespace {

// Each block starts with a header that names its class, so that Free can tell where it goes.
constexpr std::size_t HeaderSize = alignof(std::max_align_t);
constexpr std::size_t ClassStep = 16;       // bytes
constexpr std::size_t ClassCount = 64;      // blocks of up to 1 KiB are kept: rigid bodies too
constexpr std::size_t Unkept = ClassCount;  // the class of a larger block

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex guard;
    std::array<FreeBlock*, ClassCount> kept{};
    std::size_t users = 0;
    std::size_t reused = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

void ReleaseKept(Pool& pool) {
    for (FreeBlock*& head : pool.kept) {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
}

}  // namespace

void* BulletPool::Allocate(std::size_t size) {
    const std::size_t wanted = size == 0 ? 0 : (size - 1) / ClassStep;
    const std::size_t sizeClass = wanted < ClassCount ? wanted : Unkept;
    void* block = nullptr;
    if (sizeClass != Unkept) {
        Pool& pool = ThePool();
        const std::lock_guard lock(pool.guard);
        if (FreeBlock* head = pool.kept[sizeClass]) {
            pool.kept[sizeClass] = head->next;
            ++pool.reused;
            block = head;
        }
    }
    if (!block) {
        const std::size_t bytes = sizeClass != Unkept ? (sizeClass + 1) * ClassStep : size;
        block = ::operator new(HeaderSize + bytes);
    }
    *static_cast<std::size_t*>(block) = sizeClass;
    return static_cast<char*>(block) + HeaderSize;
}

void BulletPool::Free(void* memory) {
    if (!memory)
        return;
    void* block = static_cast<char*>(memory) - HeaderSize;
    const std::size_t sizeClass = *static_cast<std::size_t*>(block);
    if (sizeClass != Unkept) {
        Pool& pool = ThePool();
        const std::lock_guard lock(pool.guard);
        if (pool.users > 0) {
            pool.kept[sizeClass] = new (block) FreeBlock{pool.kept[sizeClass]};
            return;
        }
    }
    ::operator delete(block);
}

std::size_t BulletPool::Reused() {
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.guard);
    return pool.reused;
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
