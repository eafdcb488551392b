#include "Engine/Core/Routine.h"

#include <array>
#include <new>
#include <stdexcept>

namespace Engine {

namespace {

// Frames are kept by size in steps of kFrameStep bytes up to kPooledSizes steps, at most kKeptPerSize of
// each; larger frames, and frames beyond those kept, go back to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledSizes = 16;
constexpr std::size_t kKeptPerSize = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    std::array<FreeFrame*, kPooledSizes> free{};
    std::array<std::size_t, kPooledSizes> kept{};
};

// Never destroyed: a routine kept in a static may be destroyed after the pool would have been.
FramePool& Pool() {
    static FramePool* const pool = new FramePool;
    return *pool;
}

// The pool's index for a frame of `size` bytes; kPooledSizes or more for a frame it does not keep.
std::size_t SizeIndex(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kFrameStep;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t index = SizeIndex(size);
    if (index >= kPooledSizes)
        return ::operator new(size);
    FramePool& pool = Pool();
    if (FreeFrame* frame = pool.free[index]) {
        pool.free[index] = frame->next;
        --pool.kept[index];
        return frame;
    }
    return ::operator new((index + 1) * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t index = SizeIndex(size);
    if (index >= kPooledSizes) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Pool();
    if (pool.kept[index] == kKeptPerSize) {
        ::operator delete(frame);
        return;
    }
    pool.free[index] = ::new (frame) FreeFrame{pool.free[index]};
    ++pool.kept[index];
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

bool Routine::MoveNext() {
    if (Done())
        return false;
    handle.resume();
    if (auto error = std::exchange(handle.promise().error, nullptr))
        std::rethrow_exception(error);
    return !handle.done();
}

const WaitInstruction& Routine::Current() const {
    if (!handle)
        throw std::logic_error(
            "Routine::Current called on an empty routine; check the routine (`if (routine)`) first, or "
            "call MoveNext before Current");
    return handle.promise().current;
}

}  // namespace Engine
