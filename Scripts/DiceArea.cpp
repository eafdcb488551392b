/*
 * Keeps track of the charged die and moves the dice in and out of view on central bus events.
 * OnCreate gathers the components, OnStart puts away the dice not yet received, and from then on
 * DiceCharged fills chargedDice until UseChargedDice spends it. The flag isActive follows the
 * animator's Active bool, so both are changed together.
 */
#include "Scripts/DiceArea.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Finger.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void DiceArea::Describe(Engine::TypeBuilder<DiceArea>& type) {
    type.Field<&DiceArea::content>("content")
        .Field<&DiceArea::knifeDice>("knifeDice")
        .Field<&DiceArea::pistolDice>("pistolDice")
        .Field<&DiceArea::rifleDice>("rifleDice");
}

void DiceArea::OnCreate() {
    sceneObject().ForEachComponentInChildren<Dice>([this](Dice& dice) { allDice.emplace_back(&dice); }, true);
    animator = GetComponent<Engine::Animator>();
    selectByFinger = GetComponent<Engine::ScreenSelector>();
    showDice = CentralBus::Connect(Engine::Bind<&DiceArea::OnShowDice>(*this), 0);
    isActive = false;
    knifeUses = 0;
}

void DiceArea::OnStart() {
    // Runs after OnCreate has listed these dice; OnShowDice passes over them until a Receive
    // method activates them.
    pistolDice->sceneObject().SetActive(false);
    rifleDice->sceneObject().SetActive(false);
    animator->SetBool(AnimBoolActive, false);
    diceCharged = CentralBus::Connect(Engine::Bind<&DiceArea::OnDiceCharged>(*this), 0);
}

// Dice already on screen keep their states: only the hidden-to-shown change readies them.
void DiceArea::OnShowDice(Events::TimelineShowDice&) {
    if (!isActive) {
        for (const Engine::Ref<Dice>& dice : allDice) {
            if (!dice || !dice->sceneObject().ActiveSelf())
                continue;
            // Read ahead of SetReady, while the state still tells of the die's previous showing.
            if (dice->CurrentState() == Dice::State::Used)
                dice->Rotate();
            dice->SetReady();
        }
        animator->SetBool(AnimBoolActive, true);
    }
    isActive = true;
}

void DiceArea::OnDiceCharged(Events::DiceCharged& e) {
    chargedDice = e.dice;
}

void DiceArea::SelectDice(const Engine::Finger& finger) {
    selectByFinger->SelectScreenPosition(finger);
}

void DiceArea::UseChargedDice() {
    if (chargedDice) {
        CentralBus::Raise(Events::DiceUsed{});
        if (chargedDice == knifeDice) {
            ++knifeUses;
            // Counted before the test: the first use makes it 1 and calls Use, the second makes it
            // 2 and calls Exit.
            if (knifeUses == 2)
                chargedDice->Exit();
            else
                chargedDice->Use();
        } else {
            chargedDice->Use();
        }
    }
    // HasChargedDice now turns false, so Level's next tap on the dice selects one instead of using
    // this one again.
    chargedDice = nullptr;
}

void DiceArea::HideDice() {
    // Leaves chargedDice and the dice's states alone; clearing isActive is what makes the next
    // TimelineShowDice ready them.
    animator->SetBool(AnimBoolActive, false);
    isActive = false;
}

void DiceArea::ReceivePistolDice() {
    pistolDice->sceneObject().SetActive(true);
    pistolDice->PlayEnter(true);
}

void DiceArea::ReceiveRifleDice() {
    rifleDice->sceneObject().SetActive(true);
    rifleDice->PlayEnter(false);
}

}  // namespace Velnor::Zandor
