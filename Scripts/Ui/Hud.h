#pragma once
#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// The in-game panel's heads-up display: the level number, and the coin counter overlay beside it, both on
// screen whenever a level is played. The counter stays up after the level, so that the level's coins fly
// into it; a count under way is left to finish.
class Hud : public Engine::Component {
public:
    Engine::Ref<Engine::Label> levelLabel;  // authored

    // How the level number reads to the player, here and on the start menu: "Level 3".
    static std::string LevelText(std::int32_t level);

    static void Describe(Engine::TypeBuilder<Hud>& type);

protected:
    void OnEnable() override;
};

}  // namespace Velnor::Zandor::Ui
