#include "Engine/Audio/AudioService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Log.h"

namespace Engine {

AudioService::AudioService() : output(std::make_unique<SilentAudioOutput>()) {}

// The output goes first: a device that still mixes must let go of the clips before they are freed.
AudioService::~AudioService() {
    output.reset();
}

void AudioService::AddClip(SoundClip clip) {
    if (clip.name.empty())
        throw std::invalid_argument(
            "a sound clip needs a name to be played by; give it one before adding it");
    if (clip.samples.empty() || clip.sampleRate <= 0)
        throw std::invalid_argument("sound clip \"" + clip.name +
                                    "\" has no samples or no sample rate; render it before adding it");
    std::string name = clip.name;
    clips.insert_or_assign(std::move(name), std::make_shared<const SoundClip>(std::move(clip)));
}

bool AudioService::HasClip(std::string_view name) const {
    return clips.find(name) != clips.end();
}

std::shared_ptr<const SoundClip> AudioService::FindClip(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

void AudioService::Play(std::string_view name) {
    if (name.empty() || clips.empty())
        return;
    const auto found = clips.find(name);
    if (found == clips.end()) {
        Log::Warning("no sound named \"" + std::string(name) +
                     "\" to play; add its clip first or fix the name");
        return;
    }
    if (!muted)
        output->Play(found->second, volume);
}

void AudioService::SetMuted(bool value) {
    muted = value;
    if (muted)
        output->StopAll();
}

void AudioService::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioService::SetOutput(std::unique_ptr<AudioOutput> value) {
    output = value ? std::move(value) : std::make_unique<SilentAudioOutput>();
}

}  // namespace Engine
