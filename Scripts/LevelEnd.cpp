/*
 * Carries a won or lost level from its timeline marker to the rebuild. Both paths stop the taps
 * first, then connect to a panel's button, and the click enters the level mode again. A win is
 * saved as soon as the marker fires, a loss only when retry is clicked.
 */
#include "Scripts/LevelEnd.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/TapSource.h"
#include "Scripts/DiceArea.h"
#include "Scripts/LevelMode.h"
#include "Scripts/Main.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/SoundBank.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor {

using Velnor::Base::Ui::UiManager;

void LevelEnd::Describe(Engine::TypeBuilder<LevelEnd>& type) {
    type.Field<&LevelEnd::coinReward>("coinReward")
        .Method<&LevelEnd::_StopTaps>("_StopTaps")
        .Method<&LevelEnd::_LevelDone>("_LevelDone")
        .Method<&LevelEnd::_LevelFailed>("_LevelFailed");
}

void LevelEnd::_LevelDone() {
    // May already have run from its own marker; a second call just repeats the disabling and
    // hiding.
    _StopTaps();
    Engine::Audio::Play(SoundBank::LevelDone);
    const Engine::Ref<SaveGameManager> save = SaveGameManager::Instance();
    save->OnLevelDone();
    // Read before AddCoins, because the counter has to start from the old amount. With 50 coins
    // and a reward of 10, it is set to 50 and then given the 10 together with the total AddCoins
    // returned.
    const std::int32_t before = save->Coins();
    const std::int32_t total = save->AddCoins(coinReward);
    if (const Engine::Ref<Ui::CurrencyCounterOverlay> coins =
            UiManager::Instance()->ShowOverlay<Ui::CurrencyCounterOverlay>()) {
        coins->SetCount(before);
        coins->RewardCoins(transform().Position(), coinReward, total, nullptr);
    }

    if (const Engine::Ref<Ui::GameDonePanel> donePanel =
            UiManager::Instance()->ShowPanel<Ui::GameDonePanel>())
        nextClicked = donePanel->OnNextClicked().Connect(Engine::Bind<&LevelEnd::OnNextClicked>(*this));
}

void LevelEnd::_LevelFailed() {
    _StopTaps();
    Engine::Audio::Play(SoundBank::GameOver);
    Engine::Ref<Ui::GameOverPanel> overPanel = UiManager::Instance()->GetCurrentPanelAs<Ui::GameOverPanel>();
    if (!overPanel)
        overPanel = UiManager::Instance()->ShowPanel<Ui::GameOverPanel>();
    if (overPanel)
        retryClicked = overPanel->OnRetryClicked().Connect(Engine::Bind<&LevelEnd::OnRetryClicked>(*this));
}

void LevelEnd::_StopTaps() {
    // The search goes up to the TapSource and from there down to the dice, so the dice area need
    // not sit below this object. Without a TapSource the dice are left as they are.
    Engine::TapSource* taps = GetComponentInParent<Engine::TapSource>();
    if (!taps)
        return;
    taps->SetEnabled(false);
    // Dice left up would invite taps that no longer count.
    if (DiceArea* dice = taps->GetComponentInChildren<DiceArea>())
        dice->HideDice();
}

// The panels outlive every level; a finished level must not answer their buttons again.
void LevelEnd::Unsubscribe() {
    nextClicked.Disconnect();
    retryClicked.Disconnect();
}

void LevelEnd::OnNextClicked() {
    Unsubscribe();
    RebuildLevel();
}

void LevelEnd::OnRetryClicked() {
    Unsubscribe();
    // Recorded before the rebuild, which builds from the saved level number. OnNextClicked needs
    // no such call, as _LevelDone has already made its own.
    SaveGameManager::Instance()->OnLevelFailed();
    RebuildLevel();
}

// Entering the level mode again resets it: the finished level goes and the saved level number is built.
void LevelEnd::RebuildLevel() {
    Main::Instance()->GameController()->GoTo<LevelMode>();
}

}  // namespace Velnor::Zandor
