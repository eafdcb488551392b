/*
 * Holds an already built level behind the start menu by setting the global time scale to 0. Open
 * stops time, and Play, registered by name for authored calls, sets it to 1 and brings up the
 * in-game panel.
 */
#include "Scripts/Ui/MainMenu.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Time.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/Hud.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/MainPanel.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

void MainMenu::Describe(Engine::TypeBuilder<MainMenu>& type) {
    type.Field<&MainMenu::levelLabel>("levelLabel").Method<&MainMenu::Play>("Play");
}

void MainMenu::Open() {
    // Time stops only if a panel was shown; without one there would be no Play button to start it
    // again.
    if (Velnor::Base::Ui::UiManager::Instance()->ShowPanel<MainPanel>())
        Engine::Time::SetTimeScale(0.0f);
}

void MainMenu::Play() {
    Engine::Time::SetTimeScale(1.0f);
    Velnor::Base::Ui::UiManager::Instance()->ShowPanel<IngamePanel>();
}

void MainMenu::OnEnable() {
    levelLabel->SetText(Hud::LevelText(SaveGameManager::Instance()->Level()));
}

}  // namespace Velnor::Zandor::Ui
