#pragma once

namespace Engine {

// Registers the input classes that content names (TapSource, ScreenSelector, Selectable). Call from
// RegisterEngineTypes().
void RegisterInputTypes();

}  // namespace Engine
