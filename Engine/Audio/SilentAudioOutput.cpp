#include "Engine/Audio/SilentAudioOutput.h"

#include "Engine/Audio/SoundClip.h"

namespace Engine {

void SilentAudioOutput::Play(std::shared_ptr<const SoundClip> clip, float) {
    if (played.size() == KeptNames) {
        played.erase(played.begin());
    }
    played.push_back(clip->name);
}

}  // namespace Engine
