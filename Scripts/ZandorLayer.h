#pragma once

namespace Velnor::Zandor {

// Registers the game's classes with the engine, after the foundation library's and the engine's own.
// Call once at start-up, before the first Engine::Runtime; calling it again adds nothing.
void RegisterLayer();

}  // namespace Velnor::Zandor
