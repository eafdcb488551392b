#pragma once
#include <string>
#include <vector>

namespace Velnor::Zandor {

// The scenes the game loads by name: the loading screen, then the game.
const std::vector<std::string>& SceneNames();

// Registers the game's classes with the engine, after the foundation library's and the engine's own,
// and names the game's Assets/ as the content folder unless --assets-dir or ZANDOR_ASSETS_DIR names one.
// Call once at start-up, before the first Engine::Runtime; calling it again adds nothing.
void RegisterLayer();

}  // namespace Velnor::Zandor
