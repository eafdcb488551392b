#pragma once

namespace Engine {

// Registers the physics components and enums that content names. Call from RegisterEngineTypes().
void RegisterPhysicsTypes();

}  // namespace Engine
