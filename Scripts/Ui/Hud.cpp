/*
 * Fills the level label and the coin counter from the save each time the object is enabled,
 * showing the counter's overlay on the way.
 */
#include "Scripts/Ui/Hud.h"

#include <string>

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

void Hud::Describe(Engine::TypeBuilder<Hud>& type) {
    type.Field<&Hud::levelLabel>("levelLabel");
}

std::string Hud::LevelText(std::int32_t level) {
    return "Level " + std::to_string(level);
}

void Hud::OnEnable() {
    const Engine::Ref<SaveGameManager> save = SaveGameManager::Instance();
    levelLabel->SetText(LevelText(save->Level()));
    const Engine::Ref<CurrencyCounterOverlay> coins =
        Velnor::Base::Ui::UiManager::Instance()->ShowOverlay<CurrencyCounterOverlay>();
    // A running count is left alone: coins still in flight would add to a number written now.
    if (coins && !coins->Counter()->IsCounting())
        coins->SetCount(save->Coins());
}

}  // namespace Velnor::Zandor::Ui
