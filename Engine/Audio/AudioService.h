#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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
    bool HasClip(std::string_view name) const;
    // Null when there is no clip of that name.
    std::shared_ptr<const SoundClip> FindClip(std::string_view name) const;
    std::size_t ClipCount() const { return clips.size(); }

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
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips;
    std::unique_ptr<AudioOutput> output;
    bool muted = false;
    float volume = 1.0f;
};

}  // namespace Engine
