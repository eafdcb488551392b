/*
 * Turns a saved level number into a level template, repeating the authored list once the player is
 * past its end.
 */
#include "Scripts/LevelGenerator.h"

#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Level.h"

void LevelGenerator::Describe(Engine::TypeBuilder<LevelGenerator>& type) {
    type.Field<&LevelGenerator::levels>("levels").Field<&LevelGenerator::testLevel>("testLevel");
}

void LevelGenerator::CheckPlayable() const {
    if (levels.empty())
        throw std::invalid_argument("the level list \"levels\" is empty; name at least one level template");
}

const Engine::Template<Velnor::Zandor::Level>& LevelGenerator::GetLevelFab(std::int32_t levelNr) const {
    // The modulo below would divide by zero on an empty list.
    if (levels.empty()) {
        throw std::out_of_range("LevelGenerator '" + Name() +
                                "': levels is empty; it needs at least one level template");
    }
    // Level 1 maps to index 0. With three templates, level 4 gives 3, and 3 % 3 is 0, the first
    // template again. Zero and negative numbers skip the subtraction, so the cast gets no negative
    // value.
    const std::size_t index = levelNr < 2 ? 0 : static_cast<std::size_t>(levelNr - 1);
    return levels[index % levels.size()];
}
