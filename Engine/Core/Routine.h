#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "Engine/Core/StdCoroutine.h"

namespace Engine {

class Routine;

// Wait instructions a routine co_yields.
struct NextFrame {};
struct WaitSeconds {
    float seconds;  // game time
};
struct WaitUntil {
    std::function<bool()> predicate;  // checked once per frame in the routine phase
};
// Runs another routine to its end before the yielding one goes on.
using NestedRoutine = std::shared_ptr<Routine>;

using WaitInstruction = std::variant<NextFrame, WaitSeconds, WaitUntil, NestedRoutine>;

// A C++20 coroutine of wait instructions. Nothing runs until MoveNext; the scheduler of the Runtime
// drives routines started with Component::StartRoutine, and a routine can also be driven by hand.
class Routine {
public:
    struct promise_type {
        WaitInstruction current;
        std::exception_ptr error;

        // Frames take recycled memory, as engine objects do: a routine started on every event (a claim, a
        // tap) allocates for its first start only.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(NextFrame wait) { return Store(wait); }
        std::suspend_always yield_value(WaitSeconds wait) { return Store(wait); }
        std::suspend_always yield_value(WaitUntil wait) { return Store(std::move(wait)); }
        std::suspend_always yield_value(Routine&& nested);
        std::suspend_always yield_value(const WaitInstruction& wait) { return Store(wait); }

    private:
        std::suspend_always Store(WaitInstruction wait) {
            current = std::move(wait);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Runs to the next wait instruction: true if it yielded one, false once the routine has ended.
    // An exception thrown inside the routine is rethrown here, and the routine counts as ended.
    bool MoveNext();
    // The wait instruction of the last step that yielded.
    const WaitInstruction& Current() const;

    // False for an empty routine (none).
    explicit operator bool() const { return handle != nullptr; }
    bool Done() const { return !handle || handle.done(); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle = nullptr;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    return Store(std::make_shared<Routine>(std::move(nested)));
}

}  // namespace Engine
