#pragma once

namespace Engine {

// Registers the animation classes and enums that content names (curves' keys, gradients, state machines,
// clips). Call once at start-up, after RegisterEngineTypes().
void RegisterAnimationTypes();

}  // namespace Engine
