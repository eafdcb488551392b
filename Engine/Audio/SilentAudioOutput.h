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
    static constexpr std::size_t KeptNames = 256;

    void Play(std::shared_ptr<const SoundClip> clip, float volume) override;
    void StopAll() override {}
    bool PlaysSamples() const override { return false; }

    // The last KeptNames names, oldest first.
    std::vector<std::string> Played() const;
    void ClearPlayed();

private:
    // A ring written over oldest first, its strings reused: a sound nobody hears costs a copy of its name
    // and no allocation once the ring has seen the names.
    std::vector<std::string> ring;
    std::size_t playCount = 0;
};

}  // namespace Engine
