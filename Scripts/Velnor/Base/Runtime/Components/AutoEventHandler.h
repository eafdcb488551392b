#pragma once
#include <utility>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/EventSink.h"

namespace Velnor::Base::Components {

// A callback attached to an event for as long as a game mode is entered. The event is not owned: it must
// outlive the binding (game modes detach their bindings when they exit).
struct AutoEventHandler {
    AutoEventHandler(Engine::EventSink<> sourceEvent, Engine::Delegate<void()> action)
        : sourceEvent(sourceEvent), action(std::move(action)) {}

    // The same event object, and callbacks that call the same function on the same target.
    bool operator==(const AutoEventHandler& other) const {
        return sourceEvent == other.sourceEvent && action == other.action;
    }

    Engine::EventSink<> sourceEvent;
    Engine::Delegate<void()> action;
};

}  // namespace Velnor::Base::Components
