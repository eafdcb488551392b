#include "Scripts/Level.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Finger.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor {

void Level::Describe(Engine::TypeBuilder<Level>& type) {
    type.Field<&Level::inputHandler>("inputHandler")
        .Field<&Level::masterDirector>("masterDirector")
        .Field<&Level::lootCounter>("lootCounter");
}

void Level::OnCreate() {
    diceArea = GetComponentInChildren<DiceArea>();
}

void Level::OnStart() {
    tapped = inputHandler->OnFingerTap().Connect(Engine::Bind<&Level::OnFingerTap>(*this));
}

void Level::OnFingerTap(Engine::Finger& finger) {
    if (isLooting)
        return;
    if (masterDirector->WaitingForLoot()) {
        StartRoutine(LootCo());
    } else if (masterDirector->WaitingForTap()) {
        masterDirector->SetPause(false);
    } else if (diceArea->HasChargedDice()) {
        diceArea->UseChargedDice();
        masterDirector->ContinueAfterDice();
    } else {
        diceArea->SelectDice(finger);
    }
}

// The first step runs inside the tap, so a second tap of the same frame already finds isLooting set.
Engine::Routine Level::LootCo() {
    isLooting = true;
    const Engine::Ref<Ui::LootOverlay> overlay =
        Velnor::Base::Ui::UiManager::Instance()->ShowOverlay<Ui::LootOverlay>();
    if (lootCounter->Value() == 0)
        Velnor::Base::CentralBus::Raise(Events::Enemy01RemoveGun{});
    // An overlay that could not be shown (the manager logged why) counts as claimed, so the level goes
    // on instead of ignoring every tap from here on.
    co_yield Engine::WaitUntil{[overlay] { return !overlay || !overlay->sceneObject().ActiveSelf(); }};

    if (lootCounter->Value() == 0)
        diceArea->ReceivePistolDice();
    else
        diceArea->ReceiveRifleDice();
    co_yield Engine::WaitSeconds{1.0f};

    isLooting = false;
    masterDirector->SetPause(false);
    diceArea->HideDice();
}

}  // namespace Velnor::Zandor
