#pragma once

namespace Engine {

// Registers the timeline classes that content names: Engine::Timeline, Engine::TimelinePlayer and their
// records. Call once at start-up, after RegisterEngineTypes() and RegisterAnimationTypes() (curves' keys).
void RegisterTimelineTypes();

}  // namespace Engine
