#include "Scripts/Ui/CurrencyCounterOverlay.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Ui/Canvas.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

void CurrencyCounterOverlay::SetCount(std::int32_t value) {
    counter->SetValue(value);
}

void CurrencyCounterOverlay::RewardCoins(const glm::vec3& worldPosition, std::int32_t coinCount,
                                         std::int32_t endTotalAmount, Engine::Camera* cam) {
    counter->RewardCoins(GetWorldPositionOnCanvas(worldPosition, cam), coinCount, endTotalAmount);
}

void CurrencyCounterOverlay::RewardCoins(const glm::vec3& worldPosition, std::int32_t coinCount,
                                         Engine::Camera* cam) {
    counter->RewardCoins(GetWorldPositionOnCanvas(worldPosition, cam), coinCount);
}

glm::vec3 CurrencyCounterOverlay::GetWorldPositionOnCanvas(const glm::vec3& position,
                                                           Engine::Camera* cam) const {
    if (!cam)
        cam = Engine::Camera::Main();
    if (!cam)
        throw Engine::MissingReference(
            "CurrencyCounterOverlay: no camera was given and there is no main camera");
    const glm::vec3 screen = cam->WorldToScreenPoint(position);
    const Engine::Ref<Velnor::Base::Ui::UiManager> manager = Velnor::Base::Ui::UiManager::Instance();
    // The point of the canvas camera's ray through the screen point at the canvas's depth, which is on the
    // canvas plane also off the centre of a perspective view (a distance along the ray is not).
    return manager->Camera()->ScreenToWorldPoint(screen.x, screen.y, manager->Canvas()->PlaneDistance());
}

void CurrencyCounterOverlay::Describe(Engine::TypeBuilder<CurrencyCounterOverlay>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>()
        .Field<&CurrencyCounterOverlay::counter>("counter")
        .Method<&CurrencyCounterOverlay::SetCount>("SetCount");
}

}  // namespace Velnor::Zandor::Ui
