/*
 * Shows or hides the hand overlay on a key press, and once at start if the static flag is set.
 * Toggle asks the UiManager for the present state instead of keeping its own, so it also follows
 * changes made elsewhere.
 */
#include "Scripts/Ui/HandSwitch.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

using Velnor::Base::Ui::UiManager;

void HandSwitch::Describe(Engine::TypeBuilder<HandSwitch>&) {}

void HandSwitch::OnStart() {
    if (shownAtStart)
        Toggle();
}

void HandSwitch::OnFrame() {
    if (handKey.Pressed())
        Toggle();
}

// In front of every other overlay, which were all there before it.
void HandSwitch::Toggle() {
    const Engine::Ref<UiManager> ui = UiManager::Instance();
    if (ui->IsOverlayActive<HandOverlay>()) {
        ui->HideOverlay<HandOverlay>();
        return;
    }
    ui->ShowOverlay<HandOverlay>();
    ui->PushOverlayToFront<HandOverlay>();
}

}  // namespace Velnor::Zandor::Ui
