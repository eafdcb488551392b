/*
 * Ties the pause key, the application's pause and the pause overlay together. The key resumes
 * through an active overlay or else asks the application to pause; the overlay is brought up only
 * in OnPause, whatever caused the pause.
 */
#include "Scripts/Ui/GamePause.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/App.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/PauseOverlay.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

using Velnor::Base::Ui::UiManager;

void GamePause::Describe(Engine::TypeBuilder<GamePause>&) {}

bool GamePause::InPlay() {
    Engine::Ref<IngamePanel> panel;
    return UiManager::Instance()->TryGetCurrentPanel<IngamePanel>(panel);
}

void GamePause::OnFrame() {
    if (!pauseKey.Pressed())
        return;
    const Engine::Ref<PauseOverlay> overlay = UiManager::Instance()->GetOverlay<PauseOverlay>();
    // Tested before InPlay, since the in-game panel can still be the current one beneath the
    // overlay.
    if (overlay && overlay->sceneObject().ActiveSelf())
        overlay->Resume();
    else if (InPlay())
        Engine::App::Pause(true);
}

void GamePause::OnPause(bool paused) {
    if (!paused || !InPlay())
        return;
    const Engine::Ref<UiManager> ui = UiManager::Instance();
    if (!ui->ShowOverlay<PauseOverlay>())
        return;
    ui->PushOverlayToFront<PauseOverlay>();
    // Moved last, so that the hand ends up in front of the pause overlay.
    ui->PushOverlayToFront<HandOverlay>();
}

}  // namespace Velnor::Zandor::Ui
