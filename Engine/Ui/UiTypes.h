#pragma once

namespace Engine {

// Registers the UI classes that content names (canvas, rectangle, label, button) and their enums.
// Call from RegisterEngineTypes(), after the cameras' registration (a canvas names its camera).
void RegisterUiTypes();

}  // namespace Engine
