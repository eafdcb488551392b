/*
 * Shows the hat that belongs to the current loot point and closes again on a claim. OnStart
 * connects both buttons to one handler, and Show picks the hat from the shared loot counter, which
 * is only read here.
 */
#include "Scripts/Ui/LootOverlay.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Scripts/SoundBank.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

using Velnor::Base::Ui::UiManager;

void LootOverlay::Describe(Engine::TypeBuilder<LootOverlay>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>()
        .Field<&LootOverlay::claimLeft>("claimLeft")
        .Field<&LootOverlay::claimRight>("claimRight")
        .Field<&LootOverlay::pistolHat>("pistolHat")
        .Field<&LootOverlay::rifleHat>("rifleHat")
        .Field<&LootOverlay::lootCounter>("lootCounter");
}

void LootOverlay::Show() {
    BasePanel::Show();
    Engine::Audio::Play(SoundBank::LootShown);
    // Comes after the base Show, so that the hand ends up in front of this overlay.
    UiManager::Instance()->PushOverlayToFront<HandOverlay>();
    // Both hats are set at each showing, so none is left over from the last one: 0 shows the
    // pistol hat, 1 the rifle hat, any other count neither.
    pistolHat->SetActive(lootCounter->Value() == 0);
    rifleHat->SetActive(lootCounter->Value() == 1);
}

void LootOverlay::OnStart() {
    claimedLeft = claimLeft->OnClick().Connect(Engine::Bind<&LootOverlay::OnClaimClicked>(*this));
    claimedRight = claimRight->OnClick().Connect(Engine::Bind<&LootOverlay::OnClaimClicked>(*this));
}

void LootOverlay::OnClaimClicked() {
    Engine::Audio::Play(SoundBank::Loot);
    UiManager::Instance()->HideOverlay(Engine::Ref<Velnor::Base::Ui::BasePanel>(this));
}

}  // namespace Velnor::Zandor::Ui
