#pragma once

namespace Engine {

// Registers the engine's own classes that content names, over every module. It sits above the modules so
// that none of them includes another one above it. Call once at start-up, before any other layer.
void RegisterEngineTypes();

}  // namespace Engine
