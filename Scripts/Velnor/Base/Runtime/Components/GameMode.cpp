/*
 * Switches a mode's component and scene object on and off together, and ties event listeners to
 * that span. Listeners added through the auto methods are recorded in autoEventHandlers, which
 * OnExit uses to detach them.
 */
#include "Velnor/Base/Components/GameMode.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Components/GameModeController.h"

namespace Velnor::Base::Components {

void GameMode::Init(GameModeController& controller) {
    this->controller = controller;
    autoEventHandlers = {};
}

void GameMode::OnEnter() {
    SetEnabled(true);
    sceneObject().SetActive(true);
}

void GameMode::OnExit() {
    RemoveAllAutoEventListeners();
    SetEnabled(false);
    sceneObject().SetActive(false);
}

void GameMode::AddAutoEventListener(Engine::EventSink<> sourceEvent, Engine::Delegate<void()> action) {
    // The action is copied into the record before it is moved to the source, as removal needs it
    // again.
    autoEventHandlers.emplace_back(sourceEvent, action);
    sourceEvent.AddListener(std::move(action));
}

void GameMode::AddUniqueAutoEventListener(Engine::EventSink<> sourceEvent, Engine::Delegate<void()> action) {
    const AutoEventHandler handler(sourceEvent, action);
    if (std::find(autoEventHandlers.begin(), autoEventHandlers.end(), handler) != autoEventHandlers.end())
        return;
    AddAutoEventListener(sourceEvent, std::move(action));
}

void GameMode::RemoveAllAutoEventListeners() {
    for (const AutoEventHandler& handler : autoEventHandlers)
        handler.sourceEvent.RemoveListener(handler.action);
    // Emptying the list means a repeated exit has no bindings left to detach.
    autoEventHandlers.clear();
}

}  // namespace Velnor::Base::Components
