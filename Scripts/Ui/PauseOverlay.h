#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Input/TapSource.h"
#include "Velnor/Base/Ui/BasePanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// The pause screen, an overlay over the level: while it is shown game time stands still and the level's
// taps are off, so nothing plays on or reacts behind it. Its buttons' authored calls resume the level or
// build it again from its start.
class PauseOverlay : public Velnor::Base::Ui::BasePanel {
public:
    // Holds game time and switches the live tap sources off.
    void Show() override;
    // Lets game time run and switches back on the tap sources Show switched off.
    void Hide() override;

    // Hides the overlay and ends the application's pause, where one is under way.
    void Resume();
    // Resumes, closes the loot overlay and builds the saved level again.
    void Restart();

    static void Describe(Engine::TypeBuilder<PauseOverlay>& type);

private:
    std::vector<Engine::Ref<Engine::TapSource>> heldTaps;
    float heldTimeScale = 1.0f;
    bool holding = false;
};

}  // namespace Velnor::Zandor::Ui
