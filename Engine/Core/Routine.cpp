/*
 * Owns and steps one coroutine frame: it stays suspended at its end until the Routine holding the
 * handle destroys it, so Done can still be asked.
 */
#include "Engine/Core/Routine.h"

#include <stdexcept>

#include "Engine/Core/ObjectMemory.h"

namespace Engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return ObjectMemory::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    ObjectMemory::Release(frame, size);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner and would leak if the handle were just
        // overwritten.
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
    // unhandled_exception stored the error in the promise; taking it out here makes it surface
    // once.
    if (auto error = std::exchange(handle.promise().error, nullptr))
        std::rethrow_exception(error);
    return !handle.done();
}

// The reference points into the frame: a later MoveNext may overwrite it.
const WaitInstruction& Routine::Current() const {
    if (!handle)
        throw std::logic_error(
            "Routine::Current called on an empty routine; check the routine (`if (routine)`) first, or "
            "call MoveNext before Current");
    return handle.promise().current;
}

}  // namespace Engine
