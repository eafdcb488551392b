#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/Components/AutoEventHandler.h"
#include "Velnor/Base/Components/IGameMode.h"

namespace Velnor::Base::Components {

// Base of a game mode: a component on its own scene object that is enabled and active only while it is
// the controller's current mode. Overrides of the hooks call the base first.
class GameMode : public Engine::Component, public IGameMode {
public:
    // Stores the controller and starts a new, empty list of event bindings.
    void Init(GameModeController& controller) override;
    // Enables this component, then activates its scene object.
    void OnEnter() override;
    // Detaches every event binding, then disables this component and deactivates its scene object.
    void OnExit() override;
    void OnReset() override {}

    // Attaches the callback and records the binding, so OnExit detaches it. No duplicate check.
    void AddAutoEventListener(Engine::EventSink<> sourceEvent, Engine::Delegate<void()> action);
    // As AddAutoEventListener, unless an equal binding is recorded already.
    void AddUniqueAutoEventListener(Engine::EventSink<> sourceEvent, Engine::Delegate<void()> action);
    // Detaches the recorded bindings in the order they were made, then forgets them.
    void RemoveAllAutoEventListeners();

protected:
    Engine::Ref<GameModeController> controller;
    std::vector<AutoEventHandler> autoEventHandlers;
};

}  // namespace Velnor::Base::Components
