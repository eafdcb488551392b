#include "Engine/Core/ObjectMemory.h"

#include <array>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZANDOR_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ZANDOR_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ZANDOR_POISON(address, size) ((void)(address), (void)(size))
#define ZANDOR_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = ObjectMemory::SizeClasses;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it stays usable while other statics are destroyed.
std::array<FreeBlock*, kClasses> freeLists{};
std::array<std::size_t, kClasses> freeCounts{};

const std::thread::id mainThread = std::this_thread::get_id();

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

// Class 0 (empty blocks) has no room for a free block's link.
bool Listed(std::size_t sizeClass) {
    return sizeClass > 0 && sizeClass < kClasses;
}

bool Pooled(std::size_t sizeClass) {
    return Listed(sizeClass) && std::this_thread::get_id() == mainThread;
}

void PushFree(void* memory, std::size_t sizeClass) noexcept {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = freeLists[sizeClass];
    freeLists[sizeClass] = block;
    ++freeCounts[sizeClass];
    // A use after destruction still shows in sanitizer builds, past the link: leak checkers follow no
    // pointer kept in poisoned memory.
    ZANDOR_POISON(block + 1, sizeClass * kGranule - sizeof(FreeBlock));
}

}  // namespace

void* ObjectMemory::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (Pooled(sizeClass)) {
        if (FreeBlock* block = freeLists[sizeClass]) {
            ZANDOR_UNPOISON(block, sizeClass * kGranule);
            freeLists[sizeClass] = block->next;
            --freeCounts[sizeClass];
            return block;
        }
    }
    // Rounded up, so that the block can serve any object of its class later.
    const std::size_t blockSize = sizeClass * kGranule;
    return ::operator new(blockSize);
}

void ObjectMemory::Release(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    const std::size_t sizeClass = ClassOf(size);
    if (!Pooled(sizeClass)) {
        ::operator delete(memory);
        return;
    }
    PushFree(memory, sizeClass);
}

void ObjectMemory::Count(BlockCounts& counts, std::size_t size, std::size_t count) {
    const std::size_t sizeClass = ClassOf(size);
    if (Listed(sizeClass))
        counts[sizeClass] += count;
}

void ObjectMemory::Stock(const BlockCounts& counts) {
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
        if (!Pooled(sizeClass))
            continue;
        // One heap block each, as Allocate would have made them: any block may go back to the heap later.
        while (freeCounts[sizeClass] < counts[sizeClass])
            PushFree(::operator new(sizeClass* kGranule), sizeClass);
    }
}

}  // namespace Engine
