#pragma once

namespace Engine {

// Registers the particle classes and enums that content names. Call from RegisterEngineTypes().
void RegisterParticleTypes();

}  // namespace Engine
