#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

// Keeps one listener subscribed for as long as it lives: it removes the listener when it goes out of
// scope, is reassigned, or Disconnect is called. Made by Event::Connect, EventSink::Connect and the central
// bus's Connect; a member of the subscribing component, so that the listener leaves with it. Safe to
// outlive what it is connected to. The removal is kept inline, so connecting allocates nothing.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    // The action runs once, when the connection ends; it must tolerate that its source is gone.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Connection> &&
             std::is_invocable_v<std::decay_t<F>&>) explicit Connection(F&& disconnectAction) {
        using Action = std::decay_t<F>;
        static_assert(sizeof(Action) <= sizeof(storage) && alignof(Action) <= alignof(std::max_align_t),
                      "a connection's action is kept inline: capture a few words, not a container");
        static_assert(std::is_nothrow_move_constructible_v<Action>);
        ::new (static_cast<void*>(storage)) Action(std::forward<F>(disconnectAction));
        operations = &OperationsOf<Action>;
    }
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept { TakeFrom(other); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            TakeFrom(other);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (const Operations* ending = std::exchange(operations, nullptr))
            ending->runAndDestroy(storage);
    }
    bool Connected() const { return operations != nullptr; }

private:
    struct Operations {
        void (*runAndDestroy)(void* action);
        void (*move)(void* to, void* from);
    };
    // std::destroy_at rather than action.~Action(): clang 14 (the web build's) cannot name a lambda's
    // destructor through a template parameter.
    template <class Action>
    static constexpr Operations OperationsOf{
        [](void* action) {
            Action& run = *static_cast<Action*>(action);
            struct Destroy {
                Action& action;
                ~Destroy() { std::destroy_at(&action); }
            } destroy{run};
            run();
        },
        [](void* to, void* from) {
            Action& moved = *static_cast<Action*>(from);
            ::new (to) Action(std::move(moved));
            std::destroy_at(&moved);
        },
    };

    void TakeFrom(Connection& other) noexcept {
        if (const Operations* taken = std::exchange(other.operations, nullptr)) {
            taken->move(storage, other.storage);
            operations = taken;
        }
    }

    const Operations* operations = nullptr;
    alignas(std::max_align_t) unsigned char storage[72];
};

}  // namespace Engine
