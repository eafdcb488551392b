#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/LevelGenerator.h"
#include "Velnor/Base/Components/GameMode.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor {
class Level;
}  // namespace Velnor::Zandor

// The game mode in which a level is played: entering it creates the template of the saved level number
// under the mode's own scene object and shows the in-game panel. The level then runs by itself. Resetting
// the mode (entering it while it is current) replaces the level with the one of the saved number.
class LevelMode : public Velnor::Base::Components::GameMode {
public:
    Engine::Ref<LevelGenerator> levelGenerator;  // authored

    // Enables the mode and activates its object, then sets up the level.
    void OnEnter() override;
    // Destroys the current level, then sets up the level of the saved number.
    void OnReset() override;

    // The level created last; none before the mode was first entered.
    const Engine::Ref<Velnor::Zandor::Level>& CurrentLevel() const { return level; }

    static void Describe(Engine::TypeBuilder<LevelMode>& type);

private:
    void SetupLevel();

    Engine::Ref<Velnor::Zandor::Level> level;
};
