#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Ui/CurrencyCounter.h"
#include "Velnor/Base/Ui/BasePanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Velnor::Zandor::Ui {

// The overlay that hosts the coin counter. Rewards given at a point of the 3D scene start their burst at
// the point of the canvas that lies over it on screen.
class CurrencyCounterOverlay : public Velnor::Base::Ui::BasePanel {
public:
    void SetCount(std::int32_t value);
    const Engine::Ref<CurrencyCounter>& Counter() const { return counter; }
    // `cam` sees the 3D position; the main camera when it is nullptr.
    void RewardCoins(const glm::vec3& worldPosition, std::int32_t coinCount, std::int32_t endTotalAmount,
                     Engine::Camera* cam);
    void RewardCoins(const glm::vec3& worldPosition, std::int32_t coinCount, Engine::Camera* cam);

    static void Describe(Engine::TypeBuilder<CurrencyCounterOverlay>& type);

private:
    // The point on the UiManager's canvas plane that lies over `position` as `cam` shows it.
    glm::vec3 GetWorldPositionOnCanvas(const glm::vec3& position, Engine::Camera* cam) const;

    Engine::Ref<CurrencyCounter> counter;  // authored
};

}  // namespace Velnor::Zandor::Ui
