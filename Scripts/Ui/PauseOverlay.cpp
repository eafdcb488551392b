/*
 * Freezes the level while the pause screen is up and puts back what it found afterwards. Show
 * records the time scale and the tap sources it switches off; Hide restores exactly those. Resume
 * and Restart are registered by name for authored button calls.
 */
#include "Scripts/Ui/PauseOverlay.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Time.h"
#include "Scripts/LevelMode.h"
#include "Scripts/Main.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

using Velnor::Base::Ui::UiManager;

void PauseOverlay::Describe(Engine::TypeBuilder<PauseOverlay>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>()
        .Method<&PauseOverlay::Resume>("Resume")
        .Method<&PauseOverlay::Restart>("Restart");
}

void PauseOverlay::Show() {
    BasePanel::Show();
    // A second Show while holding would record the time scale 0 set below, and Hide would then
    // leave the game frozen.
    if (holding)
        return;
    holding = true;
    heldTimeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    for (Engine::TapSource* taps : Engine::FindAll<Engine::TapSource>()) {
        // Sources that are already off are not recorded, so Hide does not switch on what the game
        // itself had disabled.
        if (!taps->Enabled())
            continue;
        taps->SetEnabled(false);
        heldTaps.emplace_back(taps);
    }
}

void PauseOverlay::Hide() {
    BasePanel::Hide();
    if (!holding)
        return;
    holding = false;
    // Back to the recorded scale rather than to 1: a game paused at 0.5 goes on at 0.5.
    Engine::Time::SetTimeScale(heldTimeScale);
    for (const Engine::Ref<Engine::TapSource>& taps : heldTaps) {
        // A tap source destroyed during the pause leaves an empty reference here.
        if (taps)
            taps->SetEnabled(true);
    }
    heldTaps.clear();
}

void PauseOverlay::Resume() {
    UiManager::Instance()->HideOverlay(Engine::Ref<Velnor::Base::Ui::BasePanel>(this));
    if (Engine::App::IsPaused())
        Engine::App::Pause(false);
}

// Entering the level mode again resets it: the level goes and the saved level number is built anew.
void PauseOverlay::Restart() {
    // Resuming first gives the rebuilt level running time instead of the pause's 0.
    Resume();
    UiManager::Instance()->HideOverlay<LootOverlay>();
    ::Main::Instance()->GameController()->GoTo<LevelMode>();
}

}  // namespace Velnor::Zandor::Ui
