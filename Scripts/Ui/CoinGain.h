#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Scripts/Ui/CurrencyCounter.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// Shows what a reward brings ("+10") beside the coin counter while its coins fly in, and a while after.
class CoinGain : public Engine::Component {
public:
    Engine::Ref<CurrencyCounter> counter;  // authored
    Engine::Ref<Engine::Label> text;       // authored; its object is shown and hidden, inactive at first
    float lingerSeconds = 2.0f;            // authored; seconds the gain stays after the count is over

    static void Describe(Engine::TypeBuilder<CoinGain>& type);

protected:
    void OnFrame() override;

private:
    bool counting = false;
    float shownFor = 0.0f;  // seconds since the count was over
};

}  // namespace Velnor::Zandor::Ui
