#pragma once
#include <string>
#include <vector>

namespace Engine {

// One sound, ready to play: mono samples in [-1, 1] at a fixed rate. Made once (synthesised or loaded) and
// shared by every play of it; it never changes once it is handed to the audio service.
struct SoundClip {
    static constexpr int DefaultSampleRate = 44100;  // samples per second

    std::string name;
    int sampleRate = DefaultSampleRate;
    std::vector<float> samples;

    float Duration() const;  // seconds
    float Rms() const;       // root mean square of the samples; 0 for silence
    float Peak() const;      // largest absolute sample
};

}  // namespace Engine
