#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioOutput.h"

namespace Engine {

// Plays the audio service's clips on SDL's default audio device: a small mixer of a few voices that SDL
// calls on its audio thread. Open it once a Runtime exists and hand it to the service; it closes the
// device when it goes.
class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr std::size_t MaxVoices = 16;  // a further play replaces the voice that started first

    // Null, with a line in the log, when SDL has no audio driver or device (a server, a container, a CI
    // runner): the game then stays silent and goes on.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(std::shared_ptr<const SoundClip> clip, float volume) override;
    void StopAll() override;

    // Voices that have not finished yet.
    std::size_t PlayingCount() const;

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;  // next sample
        float volume = 1.0f;
        std::uint64_t started = 0;  // order of the plays, to find the oldest voice
    };

    SdlAudioOutput();
    static void FillCallback(void* self, std::uint8_t* stream, int bytes);
    void Mix(float* out, std::size_t frames);
    Voice& FreeOrOldestVoice();

    std::uint32_t device = 0;
    std::vector<Voice> voices;  // MaxVoices, fixed: the audio thread never sees it grow
    std::uint64_t plays = 0;
};

}  // namespace Engine
