#pragma once

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Noise };

// One voice of a synthesised sound: a waveform that glides in pitch, shaped by an attack and an exponential
// decay, optionally darkened by a low-pass filter, placed at a moment of the sound.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;      // seconds from the start of the sound
    float duration = 0.1f;   // seconds
    float startHz = 440.0f;  // pitch at the start; ignored by noise
    float endHz = 440.0f;    // pitch at the end, reached along an exponential glide
    float gain = 0.5f;       // peak amplitude, [0, 1]
    float attack = 0.005f;   // seconds of linear rise
    float decay = 0.0f;      // seconds for the level to fall to 1/e after the attack; 0 holds it
    float lowpassHz = 0.0f;  // cut-off of a one-pole low-pass filter; 0 leaves the layer unfiltered
};

}  // namespace Engine
