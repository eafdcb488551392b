/*
 * Checks the rendering of recipes by measuring the samples that come out: length, pitch, peak,
 * loudness and fading. Tone builds a plain steady sine whose pitch and level can be predicted, and
 * the noise test compares whole sample lists to show that the seed decides them. Recipes that
 * cannot give a clip must throw instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundRecipe.h"
#include "Engine/Audio/Synthesizer.h"

using Engine::SoundLayer;
using Engine::SoundRecipe;
using Engine::Synthesizer;
using Engine::Waveform;

namespace {

// Start and end pitch are equal, so there is no sweep, and attack, decay and lowpass of 0 leave
// the level steady at gain.
SoundLayer Tone(float hz, float start, float duration, float gain = 0.5f) {
    return {.wave = Waveform::Sine,
            .start = start,
            .duration = duration,
            .startHz = hz,
            .endHz = hz,
            .gain = gain,
            .attack = 0.0f,
            .decay = 0.0f,
            .lowpassHz = 0.0f};
}

int UpwardZeroCrossings(const Engine::SoundClip& clip) {
    int count = 0;
    // A sine rises through zero once a cycle, so the count gives the pitch. Silence adds nothing,
    // as a sample of 0 is not below 0.
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        count += clip.samples[i - 1] < 0.0f && clip.samples[i] >= 0.0f ? 1 : 0;
    return count;
}

}  // namespace

TEST(Synthesizer, TheClipLastsUntilItsLastLayerEndsAndATonePlaysAtItsPitch) {
    // The second tone has gain 0 and ends at 0.3 + 0.7 = 1 s, so it sets the length without being
    // heard.
    const Engine::SoundClip clip = Synthesizer::Render(
        {.name = "beep", .layers = {Tone(440.0f, 0.0f, 0.5f), Tone(880.0f, 0.3f, 0.7f, 0.0f)}}, 8000);
    EXPECT_EQ(clip.name, "beep");
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_FLOAT_EQ(clip.Duration(), 1.0f);
    // Only the first half second sounds: 220 cycles of 440 Hz.
    EXPECT_NEAR(UpwardZeroCrossings(clip), 220, 2);
    EXPECT_NEAR(clip.Peak(), 0.5f, 0.01f);
}

TEST(Synthesizer, TheSameRecipeGivesTheSameSamplesAndAnotherSeedOtherNoise) {
    SoundRecipe recipe{.name = "hiss",
                       .layers = {{.wave = Waveform::Noise,
                                   .start = 0.0f,
                                   .duration = 0.1f,
                                   .startHz = 0.0f,
                                   .endHz = 0.0f,
                                   .gain = 0.5f,
                                   .attack = 0.0f,
                                   .decay = 0.05f,
                                   .lowpassHz = 2000.0f}},
                       .seed = 3};
    const Engine::SoundClip first = Synthesizer::Render(recipe);
    EXPECT_EQ(Synthesizer::Render(recipe).samples, first.samples);
    recipe.seed = 4;
    EXPECT_NE(Synthesizer::Render(recipe).samples, first.samples);
    // Two silent clips would be equal as well, so the level shows there was noise to compare.
    EXPECT_GT(first.Rms(), 0.01f);
}

TEST(Synthesizer, ALoudMixIsScaledDownToTheHeadroomAndADecayFades) {
    SoundLayer fading = Tone(200.0f, 0.0f, 1.0f, 1.0f);
    fading.decay = 0.1f;
    const Engine::SoundClip clip =
        Synthesizer::Render({.name = "loud", .layers = {fading, Tone(200.0f, 0.0f, 1.0f, 1.0f)}}, 8000);
    // Both tones run in phase with gain 1, so their sum starts out near 2 and has to be scaled
    // down.
    EXPECT_NEAR(clip.Peak(), Synthesizer::Headroom, 1e-4f);
    const Engine::SoundClip alone = Synthesizer::Render({.name = "fade", .layers = {fading}}, 8000);
    float late = 0.0f;
    // Sample 4000 at 8000 Hz is 0.5 s, five times the decay of 0.1 s.
    for (std::size_t i = 4000; i < alone.samples.size(); ++i)
        late = std::max(late, std::abs(alone.samples[i]));
    EXPECT_LT(late, 0.01f);
}

TEST(Synthesizer, RefusesRecipesThatCannotSound) {
    struct Case {
        std::string what;
        SoundRecipe recipe;
        int sampleRate;
    };
    // Each case breaks one rule; the last has a valid layer and fails on its sample rate of 0.
    const Case cases[] = {
        {"no layers", {.name = "none", .layers = {}}, 8000},
        {"no duration", {.name = "short", .layers = {Tone(440.0f, 0.0f, 0.0f)}}, 8000},
        {"negative start", {.name = "early", .layers = {Tone(440.0f, -0.1f, 0.2f)}}, 8000},
        {"no sample rate", {.name = "rate", .layers = {Tone(440.0f, 0.0f, 0.2f)}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Synthesizer::Render(c.recipe, c.sampleRate), std::invalid_argument);
    }
}
