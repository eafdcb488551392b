/*
 * Records plays instead of sounding them: Play writes each clip over the oldest slot, and Played
 * uses the same running count to read the slots back in order.
 */
#include "Engine/Audio/SilentAudioOutput.h"

#include <algorithm>
#include <utility>

#include "Engine/Audio/SoundClip.h"

namespace Engine {

SilentAudioOutput::SilentAudioOutput() : ring(KeptNames) {}

void SilentAudioOutput::Play(std::shared_ptr<const SoundClip> clip, float) {
    ring[playCount % KeptNames] = std::move(clip);
    ++playCount;
}

std::vector<std::string> SilentAudioOutput::Played() const {
    const std::size_t kept = std::min(playCount, KeptNames);
    // After 300 plays, 256 are kept and reading starts at play 44.
    const std::size_t oldest = playCount - kept;
    std::vector<std::string> inOrder;
    inOrder.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        inOrder.push_back(ring[(oldest + i) % KeptNames]->name);
    return inOrder;
}

void SilentAudioOutput::ClearPlayed() {
    std::fill(ring.begin(), ring.end(), nullptr);
    playCount = 0;
}

}  // namespace Engine
