#pragma once
#include <utility>

#include "Engine/Core/Delegate.h"

namespace Engine {

// Keeps one listener subscribed for as long as it lives: it removes the listener when it goes out of
// scope, is reassigned, or Disconnect is called. Made by Event::Connect and EventSink::Connect; a member of
// the subscribing component, so that the listener leaves with it. Safe to outlive the event.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(Delegate<void()> disconnectAction) : disconnect(std::move(disconnectAction)) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : disconnect(std::exchange(other.disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect = std::exchange(other.disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (Delegate<void()> action = std::exchange(disconnect, nullptr))
            action();
    }
    bool Connected() const { return static_cast<bool>(disconnect); }

private:
    Delegate<void()> disconnect;
};

}  // namespace Engine
