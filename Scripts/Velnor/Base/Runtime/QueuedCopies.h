#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Velnor::Base {

// The bus's copies of queued events of one type, at addresses that stay put while more are added, so that
// a queued event is delivered where it lies even when its listeners queue more of its type. The storage
// grows in fixed chunks and is kept: once every copy is released it is used again from the start, so that
// queuing allocates nothing in steady state. Every added copy is released exactly once. Main thread only.
template <class T>
class QueuedCopies {
public:
    QueuedCopies() = default;
    QueuedCopies(const QueuedCopies&) = delete;
    QueuedCopies& operator=(const QueuedCopies&) = delete;

    T& Add(const T& value) {
        if (used == capacity) [[unlikely]]
            Grow();
        T* copy = ::new (SlotAt(used)) T(value);
        ++used;
        ++live;
        return *copy;
    }

    void Release(T& copy) noexcept {
        copy.~T();
        if (--live == 0)
            used = 0;
    }

private:
    static constexpr std::size_t ChunkSize = 16;  // a power of two: a slot's place takes no division
    struct Chunk {
        alignas(T) std::byte bytes[ChunkSize * sizeof(T)];
    };
    // Out of line, so that adding to a storage with room saves no registers.
    [[gnu::noinline]] void Grow() {
        chunks.push_back(std::make_unique<Chunk>());
        capacity += ChunkSize;
    }
    void* SlotAt(std::size_t index) {
        return chunks[index / ChunkSize]->bytes + index % ChunkSize * sizeof(T);
    }

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::size_t capacity = 0;  // slots in the chunks
    std::size_t used = 0;      // slots taken since the storage was last empty
    std::size_t live = 0;      // copies not released yet
};

}  // namespace Velnor::Base
