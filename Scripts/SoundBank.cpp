#include "Scripts/SoundBank.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/Synthesizer.h"

namespace Velnor::Zandor {

namespace {

using Engine::SoundLayer;
using Engine::SoundRecipe;
using Engine::Waveform;

// A die tumbling on wood: short dark noise bursts that come closer together and fade.
SoundRecipe RollSound() {
    SoundRecipe recipe{.name = SoundBank::Roll, .layers = {}, .seed = 11};
    const float starts[] = {0.0f, 0.05f, 0.09f, 0.14f, 0.18f, 0.25f};
    float gain = 0.9f;
    for (float start : starts) {
        recipe.layers.push_back({.wave = Waveform::Noise,
                                 .start = start,
                                 .duration = 0.04f,
                                 .startHz = 0.0f,
                                 .endHz = 0.0f,
                                 .gain = gain,
                                 .attack = 0.001f,
                                 .decay = 0.012f,
                                 .lowpassHz = 3200.0f});
        recipe.layers.push_back({.wave = Waveform::Triangle,
                                 .start = start,
                                 .duration = 0.03f,
                                 .startHz = 900.0f,
                                 .endHz = 600.0f,
                                 .gain = gain * 0.4f,
                                 .attack = 0.001f,
                                 .decay = 0.01f,
                                 .lowpassHz = 0.0f});
        gain *= 0.82f;
    }
    return recipe;
}

// Power building up: a tone that rises an octave and more.
SoundRecipe ChargeSound() {
    return {.name = SoundBank::Charge,
            .layers = {{.wave = Waveform::Square,
                        .start = 0.0f,
                        .duration = 0.35f,
                        .startHz = 220.0f,
                        .endHz = 880.0f,
                        .gain = 0.3f,
                        .attack = 0.03f,
                        .decay = 0.0f,
                        .lowpassHz = 1800.0f},
                       {.wave = Waveform::Sine,
                        .start = 0.0f,
                        .duration = 0.35f,
                        .startHz = 440.0f,
                        .endHz = 1760.0f,
                        .gain = 0.3f,
                        .attack = 0.03f,
                        .decay = 0.0f,
                        .lowpassHz = 0.0f}},
            .seed = 12};
}

// A low thump with a knock on top.
std::vector<SoundLayer> Thump(float start) {
    return {{.wave = Waveform::Sine,
             .start = start,
             .duration = 0.28f,
             .startHz = 130.0f,
             .endHz = 42.0f,
             .gain = 1.0f,
             .attack = 0.002f,
             .decay = 0.08f,
             .lowpassHz = 0.0f},
            {.wave = Waveform::Noise,
             .start = start,
             .duration = 0.06f,
             .startHz = 0.0f,
             .endHz = 0.0f,
             .gain = 0.5f,
             .attack = 0.001f,
             .decay = 0.015f,
             .lowpassHz = 2200.0f}};
}

// The die thrown (a whoosh), then its hit.
SoundRecipe UseSound() {
    SoundRecipe recipe{.name = SoundBank::Use,
                       .layers = {{.wave = Waveform::Noise,
                                   .start = 0.0f,
                                   .duration = 0.16f,
                                   .startHz = 0.0f,
                                   .endHz = 0.0f,
                                   .gain = 0.6f,
                                   .attack = 0.09f,
                                   .decay = 0.05f,
                                   .lowpassHz = 1100.0f}},
                       .seed = 13};
    for (const SoundLayer& layer : Thump(0.12f))
        recipe.layers.push_back(layer);
    return recipe;
}

SoundRecipe HitSound() {
    return {.name = SoundBank::Hit, .layers = Thump(0.0f), .seed = 14};
}

// A bright three-note chime.
SoundRecipe LootSound() {
    SoundRecipe recipe{.name = SoundBank::Loot, .layers = {}, .seed = 15};
    const float notes[] = {1046.5f, 1568.0f, 2093.0f};
    for (int i = 0; i < 3; ++i) {
        const float hz = notes[i];
        recipe.layers.push_back({.wave = Waveform::Sine,
                                 .start = 0.08f * static_cast<float>(i),
                                 .duration = 0.55f,
                                 .startHz = hz,
                                 .endHz = hz,
                                 .gain = 0.4f,
                                 .attack = 0.003f,
                                 .decay = 0.16f,
                                 .lowpassHz = 0.0f});
    }
    return recipe;
}

// Metal on metal: two high partials that ring briefly.
SoundRecipe CoinSound() {
    return {.name = SoundBank::Coin,
            .layers = {{.wave = Waveform::Sine,
                        .start = 0.0f,
                        .duration = 0.12f,
                        .startHz = 2637.0f,
                        .endHz = 2637.0f,
                        .gain = 0.35f,
                        .attack = 0.001f,
                        .decay = 0.04f,
                        .lowpassHz = 0.0f},
                       {.wave = Waveform::Sine,
                        .start = 0.012f,
                        .duration = 0.1f,
                        .startHz = 3951.0f,
                        .endHz = 3951.0f,
                        .gain = 0.25f,
                        .attack = 0.001f,
                        .decay = 0.03f,
                        .lowpassHz = 0.0f}},
            .seed = 16};
}

// A rising major arpeggio, the last note held.
SoundRecipe LevelDoneSound() {
    SoundRecipe recipe{.name = SoundBank::LevelDone, .layers = {}, .seed = 17};
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float hz = notes[i];
        recipe.layers.push_back({.wave = Waveform::Triangle,
                                 .start = 0.11f * static_cast<float>(i),
                                 .duration = i == 3 ? 0.5f : 0.18f,
                                 .startHz = hz,
                                 .endHz = hz,
                                 .gain = 0.45f,
                                 .attack = 0.005f,
                                 .decay = i == 3 ? 0.25f : 0.1f,
                                 .lowpassHz = 0.0f});
    }
    return recipe;
}

// A slow fall of two octaves.
SoundRecipe GameOverSound() {
    return {.name = SoundBank::GameOver,
            .layers = {{.wave = Waveform::Square,
                        .start = 0.0f,
                        .duration = 0.9f,
                        .startHz = 392.0f,
                        .endHz = 98.0f,
                        .gain = 0.35f,
                        .attack = 0.01f,
                        .decay = 0.5f,
                        .lowpassHz = 1200.0f},
                       {.wave = Waveform::Triangle,
                        .start = 0.0f,
                        .duration = 0.9f,
                        .startHz = 196.0f,
                        .endHz = 49.0f,
                        .gain = 0.3f,
                        .attack = 0.01f,
                        .decay = 0.5f,
                        .lowpassHz = 0.0f}},
            .seed = 18};
}

SoundRecipe ClickSound() {
    return {.name = SoundBank::Click,
            .layers = {{.wave = Waveform::Square,
                        .start = 0.0f,
                        .duration = 0.03f,
                        .startHz = 1800.0f,
                        .endHz = 1500.0f,
                        .gain = 0.4f,
                        .attack = 0.001f,
                        .decay = 0.007f,
                        .lowpassHz = 4000.0f}},
            .seed = 19};
}

}  // namespace

std::vector<SoundRecipe> SoundBank::Recipes() {
    return {RollSound(), ChargeSound(),    UseSound(),      HitSound(),  LootSound(),
            CoinSound(), LevelDoneSound(), GameOverSound(), ClickSound()};
}

void SoundBank::AddClips() {
    Engine::AudioService& audio = Engine::Audio::Service();
    for (const SoundRecipe& recipe : Recipes()) {
        if (!audio.HasClip(recipe.name))
            audio.AddClip(Engine::Synthesizer::Render(recipe));
    }
}

}  // namespace Velnor::Zandor
