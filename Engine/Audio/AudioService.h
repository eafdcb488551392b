#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Audio/SoundRecipe.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class AudioOutput;
struct SoundClip;

// The sounds of one Runtime: its clips by name, the output they go to (silent until a platform layer
// gives it a device) and the mute switch. Reach it through the Audio facade. Main thread only.
class AudioService final : public RuntimeService {
public:
    AudioService();
    ~AudioService() override;

    // Adds the clip under its name, replacing a clip of the same name. Throws std::invalid_argument for a
    // clip without a name or samples.
    void AddClip(SoundClip clip);
    // Adds the sound the recipe makes under the recipe's name, replacing a clip of the same name. Rendering
    // waits until the samples are needed: at once while the output plays samples, else when such an output
    // is set or the clip is found; a silent run (headless, the browser) never renders it.
    void AddRecipe(const SoundRecipe& recipe);
    bool HasClip(std::string_view name) const;
    // Null when there is no clip of that name; a clip added by recipe is rendered first.
    std::shared_ptr<const SoundClip> FindClip(std::string_view name) const;
    std::size_t ClipCount() const { return clips.size(); }
    // Clips added by recipe and not rendered yet.
    std::size_t UnrenderedCount() const { return unrendered.size(); }

    // Hands the clip to the output unless muted. A name with no clip is a mistake in content once any clip
    // exists, and is logged; a Runtime that has no clips at all (one that makes no sound) says nothing.
    void Play(std::string_view name);

    // Muting also stops what plays now.
    void SetMuted(bool value);
    bool Muted() const { return muted; }
    // Of every play, in [0, 1].
    void SetVolume(float value);
    float Volume() const { return volume; }

    // Null puts the silent output back.
    void SetOutput(std::unique_ptr<AudioOutput> value);
    AudioOutput& Output() { return *output; }

private:
    using ClipMap = std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>>;
    // Renders the clip's recipe when it has one still waiting.
    void Render(ClipMap::iterator clip) const;
    void RenderAll();

    // A clip still to be rendered stands here with its name and no samples, which is all a silent output
    // reads; rendering replaces it. Both are caches of what the recipes make, hence mutable.
    mutable ClipMap clips;
    mutable std::map<std::string, SoundRecipe, std::less<>> unrendered;
    std::unique_ptr<AudioOutput> output;
    bool muted = false;
    float volume = 1.0f;
};

}  // namespace Engine
