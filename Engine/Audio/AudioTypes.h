#pragma once

namespace Engine {

// Registers the audio module's components for content.
void RegisterAudioTypes();

}  // namespace Engine
