#pragma once

namespace Engine {

// Registers the renderer and outline classes and enums that content names. Call from RegisterEngineTypes().
void RegisterRenderingTypes();

}  // namespace Engine
