/*
 * Renders the sound bank's recipes to clips and measures them, then adds the bank's clips to a
 * runtime's audio service and looks them up by name. The rendering test works on the recipes
 * alone, while the second test creates a runtime before it touches the service.
 */
#include "Scripts/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/Synthesizer.h"
#include "Engine/Core/Runtime.h"

using Velnor::Zandor::SoundBank;

TEST(SoundBank, EverySoundIsHeardIsShortAndSoundsUnlikeTheOthers) {
    std::vector<Engine::SoundClip> clips;
    for (const Engine::SoundRecipe& recipe : SoundBank::Recipes())
        clips.push_back(Engine::Synthesizer::Render(recipe));
    for (const Engine::SoundClip& clip : clips) {
        SCOPED_TRACE(clip.name);
        EXPECT_GT(clip.Rms(), 0.02f);
        EXPECT_GT(clip.Duration(), 0.02f);
        EXPECT_LT(clip.Duration(), 1.0f) << "a cue must not outlast the tap that made it";
    }
    // Two sounds are told apart by loudness or length.
    for (std::size_t a = 0; a < clips.size(); ++a) {
        // Starting at a + 1 takes each pair once and never compares a clip with itself, which
        // would always fail.
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            SCOPED_TRACE(clips[a].name + " and " + clips[b].name);
            const bool louder = std::abs(clips[a].Rms() - clips[b].Rms()) > 0.01f;
            const bool longer = std::abs(clips[a].Duration() - clips[b].Duration()) > 0.01f;
            EXPECT_TRUE(louder || longer);
        }
    }
}

TEST(SoundBank, AddsEveryCueTheGamePlaysOnceToTheRuntime) {
    Engine::Runtime runtime;
    SoundBank::AddClips();
    // The second call must change nothing: the count below stays at ten.
    SoundBank::AddClips();
    const Engine::AudioService& audio = Engine::Audio::Service();
    const std::vector<const char*> cues{
        SoundBank::Roll, SoundBank::Charge, SoundBank::Use,       SoundBank::Hit,      SoundBank::LootShown,
        SoundBank::Loot, SoundBank::Coin,   SoundBank::LevelDone, SoundBank::GameOver, SoundBank::Click};
    // The count catches a clip that the list lacks, which the lookups below would not notice.
    EXPECT_EQ(audio.ClipCount(), cues.size());
    for (const char* cue : cues)
        EXPECT_TRUE(audio.HasClip(cue)) << cue;
}
