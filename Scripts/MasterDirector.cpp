#include "Scripts/MasterDirector.h"

#include <cstddef>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void MasterDirector::Describe(Engine::TypeBuilder<MasterDirector>& type) {
    type.Field<&MasterDirector::diceArea>("diceArea")
        .Field<&MasterDirector::timelines>("timelines")
        .Field<&MasterDirector::lootCounter>("lootCounter")
        .Method<&MasterDirector::_ShowDice>("_ShowDice")
        .Method<&MasterDirector::_WaitForTap>("_WaitForTap")
        .Method<&MasterDirector::_ShowEnemy01Outline>("_ShowEnemy01Outline")
        .Method<&MasterDirector::_WaitForLoot>("_WaitForLoot")
        .Method<&MasterDirector::_GameOver>("_GameOver");
}

void MasterDirector::OnCreate() {
    timelineIndex = 0;
    running = true;
    waitingForTap = false;
    lootCounter->SetValue(-1);
    SetActiveTimeline(0);
}

// An index past the end leaves every timeline inactive: the level has played out.
void MasterDirector::SetActiveTimeline(std::int32_t index) {
    timelineIndex = index;
    for (std::size_t i = 0; i < timelines.size(); ++i)
        timelines[i]->sceneObject().SetActive(static_cast<std::int32_t>(i) == timelineIndex);
}

void MasterDirector::SetPause(bool pause) {
    running = !pause;
    // Past the last timeline there is nothing left to hold or resume.
    if (timelineIndex >= 0 && static_cast<std::size_t>(timelineIndex) < timelines.size())
        timelines[static_cast<std::size_t>(timelineIndex)]->SetSpeed(pause ? 0.0f : 1.0f);
    if (!pause) {
        waitingForTap = false;
        waitingForLoot = false;
    }
}

void MasterDirector::ContinueAfterDice() {
    if (running)
        SetActiveTimeline(timelineIndex + 1);
    else
        SetPause(false);
}

// The check comes before the raise: handling it is what brings the dice on screen, so the first call
// after the dice were hidden lets the timeline play on.
void MasterDirector::_ShowDice() {
    if (diceArea->IsActive())
        SetPause(true);
    CentralBus::Raise(Events::TimelineShowDice{});
}

void MasterDirector::_WaitForTap() {
    CentralBus::Raise(Events::TimelineWaitForTap{});
    SetPause(true);
    waitingForTap = true;
}

void MasterDirector::_ShowEnemy01Outline() {
    CentralBus::Raise(Events::Enemy01ShowOutline{});
}

// The counter starts at -1, so a level's loot points are numbered 0, 1, 2, ... in the order reached.
void MasterDirector::_WaitForLoot() {
    lootCounter->SetValue(lootCounter->Value() + 1);
    CentralBus::Raise(Events::TimelineWaitForLoot(lootCounter->Value()));
    SetPause(true);
    waitingForLoot = true;
}

void MasterDirector::_GameOver() {
    Velnor::Base::Ui::UiManager::Instance()->ShowPanel<Ui::GameOverPanel>();
}

}  // namespace Velnor::Zandor
