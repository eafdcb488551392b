#pragma once

namespace Engine {

// Registers the engine's own classes that content names. Call once at start-up, before any other layer.
void RegisterEngineTypes();

}  // namespace Engine
