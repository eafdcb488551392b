#pragma once
#include <string>
#include <vector>

namespace Velnor::Zandor {

// The scenes the game loads by name: the loading screen, then the game.
const std::vector<std::string>& SceneNames();

// Registers the game's classes with the engine, after the foundation library's and the engine's own.
// Call once at start-up, before the first Engine::Runtime; calling it again adds nothing.
void RegisterLayer();

}  // namespace Velnor::Zandor
