/*
 * Keeps sound clips by name and plays them through a replaceable output. While the output does not
 * read samples, a recipe waits in unrendered beside an empty clip of the same name. Render swaps
 * in the real samples once they are needed: by FindClip, by Play, or by a new output that reads
 * them.
 */
#include "Engine/Audio/AudioService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundRecipe.h"
#include "Engine/Audio/Synthesizer.h"
#include "Engine/Core/Log.h"

namespace Engine {

// Starts with a silent output because the other methods use the output without a null test.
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
    // A recipe still waiting under this name would later overwrite the new clip in Render.
    if (const auto waiting = unrendered.find(clip.name); waiting != unrendered.end())
        unrendered.erase(waiting);
    // Copied first, as the clip itself is moved away in the call that needs the key.
    std::string name = clip.name;
    clips.insert_or_assign(std::move(name), std::make_shared<const SoundClip>(std::move(clip)));
}

void AudioService::AddRecipe(const SoundRecipe& recipe) {
    if (recipe.name.empty())
        throw std::invalid_argument(
            "a sound recipe needs a name to be played by; give it one before adding it");
    if (output->PlaysSamples()) {
        AddClip(Synthesizer::Render(recipe));
        return;
    }
    // The empty clip lets HasClip and Play find the name before anything is rendered.
    clips.insert_or_assign(recipe.name,
                           std::make_shared<const SoundClip>(SoundClip{.name = recipe.name, .samples = {}}));
    unrendered.insert_or_assign(recipe.name, recipe);
}

bool AudioService::HasClip(std::string_view name) const {
    return clips.find(name) != clips.end();
}

std::shared_ptr<const SoundClip> AudioService::FindClip(std::string_view name) const {
    const auto found = clips.find(name);
    if (found == clips.end())
        return nullptr;
    Render(found);
    return found->second;
}

// Replaces only the mapped value, so the iterator that RenderAll walks with stays valid.
void AudioService::Render(ClipMap::iterator clip) const {
    const auto waiting = unrendered.find(clip->first);
    if (waiting == unrendered.end())
        return;
    clip->second = std::make_shared<const SoundClip>(Synthesizer::Render(waiting->second));
    unrendered.erase(waiting);
}

void AudioService::RenderAll() {
    for (auto clip = clips.begin(); clip != clips.end() && !unrendered.empty(); ++clip)
        Render(clip);
}

void AudioService::Play(std::string_view name) {
    if (name.empty() || clips.empty())
        return;
    const auto found = clips.find(name);
    if (found == clips.end()) {
        // Comes before the mute test, so a wrong name is logged even while muted.
        Log::Warning("no sound named \"" + std::string(name) +
                     "\" to play; add its clip first or fix the name");
        return;
    }
    if (muted)
        return;
    if (output->PlaysSamples())
        Render(found);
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
    // Null selects silence. Recipes that waited under the old output are rendered now, not at
    // their first play.
    output = value ? std::move(value) : std::make_unique<SilentAudioOutput>();
    if (output->PlaysSamples())
        RenderAll();
}

}  // namespace Engine
