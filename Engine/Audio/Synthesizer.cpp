/*
 * Turns a recipe into samples. Render checks the recipe, sizes a silent buffer to the end of the
 * latest layer, has AddLayer add each layer into it, and scales the mix down if it is too loud.
 * AddLayer makes each sample from Wave, a low-pass filter and Envelope. No state is kept between
 * calls, so the recipe and the sample rate alone decide the result.
 */
#include "Engine/Audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Engine {

namespace {

constexpr float FadeOutSeconds = 0.004f;  // keeps a layer's cut-off from clicking

// xorshift32: small, fast and the same on every platform.
float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the state to 0..2, and taking off 1 centres it on zero.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float Wave(Waveform wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Phase 0 gives 1, 0.5 gives -1 and 0.75 gives 0, so a triangle starts at its peak
            // while a sine starts at 0.
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Waveform::Noise:
            return NextNoise(noise);
    }
    return 0.0f;
}

float Envelope(const SoundLayer& layer, float t) {
    float level = 1.0f;
    // With an attack of 0 this is false from t = 0 on, so the division never meets a zero.
    if (t < layer.attack)
        level = t / layer.attack;
    else if (layer.decay > 0.0f)
        level = std::exp(-(t - layer.attack) / layer.decay);
    // The fade multiplies whatever level is left: 0.001 s before the end, a quarter of it remains.
    const float untilEnd = layer.duration - t;
    if (untilEnd < FadeOutSeconds)
        level *= std::max(untilEnd, 0.0f) / FadeOutSeconds;
    return level;
}

void Check(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate <= 0)
        throw std::invalid_argument("sound \"" + recipe.name + "\": the sample rate must be positive");
    if (recipe.layers.empty())
        throw std::invalid_argument("sound \"" + recipe.name + "\" has no layers; give it at least one");
    for (const SoundLayer& layer : recipe.layers) {
        // The duration test is negated so that NaN is refused too.
        if (layer.start < 0.0f || !(layer.duration > 0.0f))
            throw std::invalid_argument("sound \"" + recipe.name +
                                        "\" has a layer with a negative start or no duration; give each "
                                        "layer a start of 0 or more and a positive duration");
    }
}

}  // namespace

SoundClip Synthesizer::Render(const SoundRecipe& recipe, int sampleRate) {
    Check(recipe, sampleRate);
    float length = 0.0f;
    for (const SoundLayer& layer : recipe.layers)
        length = std::max(length, layer.start + layer.duration);
    SoundClip clip{.name = recipe.name, .sampleRate = sampleRate, .samples = {}};
    clip.samples.assign(static_cast<std::size_t>(std::ceil(length * static_cast<float>(sampleRate))), 0.0f);
    // Each layer takes the next seed, so two noise layers of one recipe do not repeat each other;
    // reordering layers changes their noise.
    std::uint32_t layerSeed = recipe.seed;
    for (const SoundLayer& layer : recipe.layers)
        AddLayer(layer, layerSeed++, sampleRate, clip.samples);
    const float peak = clip.Peak();
    // Only ever lowers the level: a peak of 1.8 halves every sample, while a quiet mix stays
    // quiet.
    if (peak > Headroom) {
        for (float& sample : clip.samples)
            sample *= Headroom / peak;
    }
    return clip;
}

void Synthesizer::AddLayer(const SoundLayer& layer, std::uint32_t seed, int sampleRate,
                           std::vector<float>& mix) {
    const float rate = static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(layer.start * rate);
    if (first >= mix.size())
        return;
    const auto count = std::min(static_cast<std::size_t>(layer.duration * rate), mix.size() - first);
    // A zero seed would keep xorshift at zero forever.
    std::uint32_t noise = seed * 2654435761u + 1u;
    const float filter = layer.lowpassHz > 0.0f
                             ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * layer.lowpassHz / rate)
                             : 1.0f;
    // Log of the pitch ratio: 440 to 880 Hz gives 0.693, so halfway through the pitch is about 622
    // Hz. The floor of 1 Hz keeps the log finite.
    const float glide = std::log(std::max(layer.endHz, 1.0f) / std::max(layer.startHz, 1.0f));
    float phase = 0.0f;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // A filter of 1 takes the wave as it is; a smaller one moves only part of the way towards
        // it, which damps fast changes.
        filtered += filter * (Wave(layer.wave, phase, noise) - filtered);
        mix[first + i] += layer.gain * Envelope(layer, t) * filtered;
        const float hz = layer.startHz * std::exp(glide * t / layer.duration);
        // Adding up the phase step by step keeps the wave continuous while the pitch glides.
        phase = std::fmod(phase + hz / rate, 1.0f);
    }
}

}  // namespace Engine
