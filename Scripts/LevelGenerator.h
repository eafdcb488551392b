#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Content/Template.h"
#include "Engine/Core/DataAsset.h"
#include "Velnor/Base/TestVariable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor {
class Level;
}  // namespace Velnor::Zandor

// The level templates in play order; LevelMode asks it for the template of the saved level number.
class LevelGenerator : public Engine::DataAsset {
public:
    std::vector<Engine::Template<Velnor::Zandor::Level>> levels;  // authored; index 0 is level 1
    // Authored; the level lookup does not consult it.
    Velnor::Base::TestVariable<Engine::Template<Velnor::Zandor::Level>> testLevel;

    // The template of a 1-based level number. Numbers below 1 give the first template, numbers past the
    // end wrap around to the start. Throws std::out_of_range when levels is empty.
    const Engine::Template<Velnor::Zandor::Level>& GetLevelFab(std::int32_t levelNr) const;

    // Throws std::invalid_argument when levels is empty: the game would have no level to play.
    void CheckPlayable() const override;

    static void Describe(Engine::TypeBuilder<LevelGenerator>& type);
};
