#pragma once
#include <memory>

namespace Engine {

struct SoundClip;

// Where the audio service sends the sounds it plays: a device, or nothing. Called on the main thread; an
// output that mixes on another thread keeps the clip alive through the shared pointer while it plays.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip at once, mixed over whatever already plays; volume in [0, 1].
    virtual void Play(std::shared_ptr<const SoundClip> clip, float volume) = 0;
    // Silences everything that plays now.
    virtual void StopAll() = 0;
    // False for an output that never reads the samples, so that the audio service need not render them.
    virtual bool PlaysSamples() const { return true; }
};

}  // namespace Engine
