#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioOutput.h"

namespace Engine {

// The output of every run without an audio device (headless runs, tests): plays nothing and keeps the
// last clips it was given, in order, so that tests can see by name what would have been heard and a run
// of any length stays in flat memory.
class SilentAudioOutput final : public AudioOutput {
public:
    static constexpr std::size_t KeptNames = 256;

    SilentAudioOutput();

    void Play(std::shared_ptr<const SoundClip> clip, float volume) override;
    void StopAll() override {}
    bool PlaysSamples() const override { return false; }

    // The last KeptNames names, oldest first.
    std::vector<std::string> Played() const;
    void ClearPlayed();

private:
    // A ring of KeptNames slots, made at start and written over oldest first: clips never change once
    // played, so keeping one costs no copy of its name, and a sound nobody hears no allocation.
    std::vector<std::shared_ptr<const SoundClip>> ring;
    std::size_t playCount = 0;
};

}  // namespace Engine
