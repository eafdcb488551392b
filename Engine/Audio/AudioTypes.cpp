/*
 * Registers SoundPlayer, the one component announced here, with the type registry.
 */
#include "Engine/Audio/AudioTypes.h"

#include "Engine/Audio/SoundPlayer.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<SoundPlayer>();
}

}  // namespace Engine
