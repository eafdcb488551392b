#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioOutput.h"

namespace Engine {

// The output of every run without an audio device (headless runs, tests): plays nothing and keeps the
// names of the last clips it was given, in order, so that tests can see what would have been heard
// and a run of any length stays in flat memory.
class SilentAudioOutput final : public AudioOutput {
public:
    void Play(std::shared_ptr<const SoundClip> clip, float volume) override;
    void StopAll() override {}
    bool PlaysSamples() const override { return false; }

    const std::vector<std::string>& Played() const { return played; }
    void ClearPlayed() { played.clear(); }

private:
    static constexpr std::size_t KeptNames = 256;
    std::vector<std::string> played;
};

}  // namespace Engine
