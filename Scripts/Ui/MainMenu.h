#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// The start menu on the main panel: shows the saved level number and, on Play (its button's authored
// call), lets the level that waits behind it begin. The level is built as the game starts and seen through
// the menu, its game time held until the player taps, so that it plays from its start.
class MainMenu : public Engine::Component {
public:
    Engine::Ref<Engine::Label> levelLabel;  // authored

    // Shows the main panel and holds game time; without a main panel template the level plays on.
    static void Open();
    void Play();

    static void Describe(Engine::TypeBuilder<MainMenu>& type);

protected:
    void OnEnable() override;
};

}  // namespace Velnor::Zandor::Ui
