#pragma once
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Velnor/Base/Ui/BasePanel.h"
#include "Velnor/Base/Values/IntValue.h"

namespace Velnor::Zandor::Ui {

// The overlay on which the loot of a loot point is claimed. It shows the pistol hat at the first loot
// point and the rifle hat at the second; either claim button closes it, which lets the level's loot
// sequence go on.
class LootOverlay : public Velnor::Base::Ui::BasePanel {
public:
    Engine::Ref<Engine::Button> claimLeft;       // authored
    Engine::Ref<Engine::Button> claimRight;      // authored; does the same as claimLeft
    Engine::Ref<Engine::SceneObject> pistolHat;  // authored; shown at loot point 0
    Engine::Ref<Engine::SceneObject> rifleHat;   // authored; shown at loot point 1
    // Authored: the level's loot counter, the same asset as the director's.
    Engine::Ref<Velnor::Base::Values::IntValue> lootCounter;

    // Shows the overlay under the hand overlay and the hat of the current loot point, if any.
    void Show() override;

    static void Describe(Engine::TypeBuilder<LootOverlay>& type);

protected:
    void OnStart() override;

private:
    void OnClaimClicked();

    Engine::Connection claimedLeft;
    Engine::Connection claimedRight;
};

}  // namespace Velnor::Zandor::Ui
