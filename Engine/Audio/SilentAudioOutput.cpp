#include "Engine/Audio/SilentAudioOutput.h"

#include "Engine/Audio/SoundClip.h"

namespace Engine {

void SilentAudioOutput::Play(std::shared_ptr<const SoundClip> clip, float) {
    if (ring.size() < KeptNames)
        ring.push_back(clip->name);
    else
        ring[playCount % KeptNames].assign(clip->name);
    ++playCount;
}

std::vector<std::string> SilentAudioOutput::Played() const {
    const std::size_t oldest = ring.size() < KeptNames ? 0 : playCount % KeptNames;
    std::vector<std::string> inOrder;
    inOrder.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        inOrder.push_back(ring[(oldest + i) % ring.size()]);
    return inOrder;
}

void SilentAudioOutput::ClearPlayed() {
    ring.clear();
    playCount = 0;
}

}  // namespace Engine
