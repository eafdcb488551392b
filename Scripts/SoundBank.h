#pragma once
#include <vector>

#include "Engine/Audio/SoundRecipe.h"

namespace Velnor::Zandor {

// The names and recipes of the game's sounds. Every sound is synthesised when the game starts, so the
// project ships no sound files.
class SoundBank {
public:
    SoundBank() = delete;

    static constexpr const char* Roll = "roll";
    static constexpr const char* Charge = "charge";
    static constexpr const char* Use = "use";               // the throw and its hit
    static constexpr const char* Hit = "hit";               // for content that shows a hit of its own
    static constexpr const char* LootShown = "loot-shown";  // the tap that opens a loot point
    static constexpr const char* Loot = "loot";             // the loot claimed
    static constexpr const char* Coin = "coin";
    static constexpr const char* LevelDone = "level-done";
    static constexpr const char* GameOver = "game-over";
    static constexpr const char* Click = "click";  // the engine's buttons play it by default

    static std::vector<Engine::SoundRecipe> Recipes();
    // Renders every sound the current Runtime does not have yet into its audio service.
    static void AddClips();
};

}  // namespace Velnor::Zandor
