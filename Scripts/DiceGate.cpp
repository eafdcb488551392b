/*
 * Switches the dice's Selectables on and off as a group: TimelineShowDice enables them, DiceUsed
 * disables them and has the dice area hide. SetOpen changes the flag and the Selectables together.
 */
#include "Scripts/DiceGate.h"

#include "Engine/Core/Delegate.h"
#include "Scripts/DiceArea.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void DiceGate::OnCreate() {
    area = GetComponent<DiceArea>();
    sceneObject().ForEachComponentInChildren<Engine::Selectable>(
        [this](Engine::Selectable& selectable) { selectables.emplace_back(&selectable); }, true);
    CentralBus::Subscribe(Engine::Bind<&DiceGate::OnShowDice>(*this), 0);
    CentralBus::Subscribe(Engine::Bind<&DiceGate::OnDiceUsed>(*this), 0);
    // Comes after the search, so that the collected Selectables start disabled, in step with the
    // flag.
    SetOpen(false);
}

void DiceGate::OnDestroy() {
    // Subscribe keeps no Connection member here, so each handler is removed by repeating the
    // arguments OnCreate gave.
    CentralBus::Unsubscribe(Engine::Bind<&DiceGate::OnShowDice>(*this), 0);
    CentralBus::Unsubscribe(Engine::Bind<&DiceGate::OnDiceUsed>(*this), 0);
}

void DiceGate::OnShowDice(Events::TimelineShowDice&) {
    SetOpen(true);
}

// Raised before the die plays its use and the director moves on, so no later tap finds a die to charge.
void DiceGate::OnDiceUsed(Events::DiceUsed&) {
    SetOpen(false);
    if (area)
        area->HideDice();
}

void DiceGate::SetOpen(bool value) {
    open = value;
    for (const Engine::Ref<Engine::Selectable>& selectable : selectables) {
        if (selectable)
            selectable->SetEnabled(value);
    }
}

}  // namespace Velnor::Zandor
