#include "Scripts/Ui/CoinGain.h"

#include <string>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Velnor::Zandor::Ui {

void CoinGain::Describe(Engine::TypeBuilder<CoinGain>& type) {
    type.Field<&CoinGain::counter>("counter").Field<&CoinGain::text>("text").Field<&CoinGain::lingerSeconds>(
        "lingerSeconds");
}

// Coins take longer than a frame to reach the counter, so the number shown in the first frame of a count
// is still the one before the reward.
void CoinGain::OnFrame() {
    if (counter->IsCounting()) {
        if (!counting) {
            text->SetText("+" + std::to_string(counter->TotalAfterReward() - counter->Shown()));
            text->sceneObject().SetActive(true);
        }
        counting = true;
        shownFor = 0.0f;
        return;
    }
    counting = false;
    if (!text->sceneObject().ActiveSelf())
        return;
    shownFor += Engine::Time::DeltaTime();
    if (shownFor >= lingerSeconds)
        text->sceneObject().SetActive(false);
}

}  // namespace Velnor::Zandor::Ui
