#include "Scripts/SoundBank.h"

#include <cstdint>
#include <initializer_list>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"

namespace Velnor::Zandor {

namespace {

using Engine::SoundLayer;
using Engine::SoundRecipe;
using Engine::Waveform;

constexpr Waveform Sine = Waveform::Sine;
constexpr Waveform Square = Waveform::Square;
constexpr Waveform Triangle = Waveform::Triangle;
constexpr Waveform Noise = Waveform::Noise;

// One row of a sound's table: seconds for times, hertz for pitches and the filter (0: none).
SoundLayer Layer(Waveform wave, float start, float duration, float fromHz, float toHz, float gain,
                 float attack, float decay, float lowpassHz) {
    return {.wave = wave,
            .start = start,
            .duration = duration,
            .startHz = fromHz,
            .endHz = toHz,
            .gain = gain,
            .attack = attack,
            .decay = decay,
            .lowpassHz = lowpassHz};
}

// A die tumbling on wood: short dark noise bursts with a knock in each, coming closer together and fading.
SoundRecipe RollSound() {
    SoundRecipe recipe{.name = SoundBank::Roll, .layers = {}, .seed = 11};
    float gain = 0.9f;
    for (float start : {0.0f, 0.05f, 0.09f, 0.14f, 0.18f, 0.25f}) {
        recipe.layers.push_back(Layer(Noise, start, 0.04f, 0, 0, gain, 0.001f, 0.012f, 3200));
        recipe.layers.push_back(Layer(Triangle, start, 0.03f, 900, 600, gain * 0.4f, 0.001f, 0.01f, 0));
        gain *= 0.82f;
    }
    return recipe;
}

// Notes one after the other, each ringing out.
SoundRecipe Notes(const char* name, std::uint32_t seed, Waveform wave, std::initializer_list<float> hz,
                  float step, float ring, float gain) {
    SoundRecipe recipe{.name = name, .layers = {}, .seed = seed};
    float start = 0.0f;
    for (float note : hz) {
        recipe.layers.push_back(Layer(wave, start, ring, note, note, gain, 0.003f, ring / 3.0f, 0));
        start += step;
    }
    return recipe;
}

}  // namespace

std::vector<SoundRecipe> SoundBank::Recipes() {
    const SoundLayer thump = Layer(Sine, 0.0f, 0.28f, 130, 42, 1.0f, 0.002f, 0.08f, 0);
    const SoundLayer knock = Layer(Noise, 0.0f, 0.06f, 0, 0, 0.5f, 0.001f, 0.015f, 2200);
    SoundLayer lateThump = thump, lateKnock = knock;
    lateThump.start = lateKnock.start = 0.12f;
    return {
        RollSound(),
        // Power building up: a tone that rises two octaves.
        {.name = Charge,
         .layers = {Layer(Square, 0.0f, 0.35f, 220, 880, 0.2f, 0.03f, 0.0f, 1800),
                    Layer(Sine, 0.0f, 0.35f, 440, 1760, 0.2f, 0.03f, 0.0f, 0)},
         .seed = 12},
        // The die thrown (a whoosh), then its hit.
        {.name = Use,
         .layers = {Layer(Noise, 0.0f, 0.16f, 0, 0, 0.6f, 0.09f, 0.05f, 1100), lateThump, lateKnock},
         .seed = 13},
        {.name = Hit, .layers = {thump, knock}, .seed = 14},
        // A shimmer that rises: something to take.
        {.name = LootShown,
         .layers = {Layer(Sine, 0.0f, 0.3f, 600, 1200, 0.25f, 0.05f, 0.12f, 0),
                    Layer(Triangle, 0.04f, 0.26f, 900, 1800, 0.15f, 0.05f, 0.1f, 0)},
         .seed = 20},
        // A bright three-note chime.
        Notes(Loot, 15, Sine, {1046.5f, 1568.0f, 2093.0f}, 0.08f, 0.55f, 0.4f),
        // Metal on metal: two high partials that ring briefly.
        {.name = Coin,
         .layers = {Layer(Sine, 0.0f, 0.12f, 2637, 2637, 0.35f, 0.001f, 0.04f, 0),
                    Layer(Sine, 0.012f, 0.1f, 3951, 3951, 0.25f, 0.001f, 0.03f, 0)},
         .seed = 16},
        // A rising major arpeggio.
        Notes(LevelDone, 17, Triangle, {523.3f, 659.3f, 784.0f, 1046.5f}, 0.11f, 0.4f, 0.45f),
        // A slow fall of two octaves.
        {.name = GameOver,
         .layers = {Layer(Square, 0.0f, 0.9f, 392, 98, 0.35f, 0.01f, 0.5f, 1200),
                    Layer(Triangle, 0.0f, 0.9f, 196, 49, 0.3f, 0.01f, 0.5f, 0)},
         .seed = 18},
        {.name = Click,
         .layers = {Layer(Square, 0.0f, 0.03f, 1800, 1500, 0.4f, 0.001f, 0.007f, 4000)},
         .seed = 19},
    };
}

void SoundBank::AddClips() {
    Engine::AudioService& audio = Engine::Audio::Service();
    for (const SoundRecipe& recipe : Recipes()) {
        if (!audio.HasClip(recipe.name))
            audio.AddRecipe(recipe);
    }
}

}  // namespace Velnor::Zandor
