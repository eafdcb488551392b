#pragma once

namespace Engine {

// Registers the camera classes that content names. Call from RegisterEngineTypes().
void RegisterCameraTypes();

}  // namespace Engine
