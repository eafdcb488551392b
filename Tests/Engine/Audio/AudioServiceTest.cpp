/*
 * Checks the audio service of a runtime: playing by name, volume and muting, replacing clips, and
 * rendering recipes. Sounds go from the static Audio calls or a SoundPlayer to the service, which
 * finds the clip and hands it to its output. What arrived is read back from the default silent
 * output or, once a test swaps the output, from a journal the test owns. The fixture gives its
 * tests two clips to start with, roll and coin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundPlayer.h"
#include "Engine/Audio/SoundRecipe.h"
#include "Engine/Audio/Synthesizer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace {

Engine::SoundClip Clip(std::string name) {
    return {.name = std::move(name), .sampleRate = 8000, .samples = std::vector<float>(80, 0.5f)};
}

// An output that keeps what it was asked to do, as a device would be asked.
class RecordingOutput final : public Engine::AudioOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& journal) : journal(journal) {}
    void Play(std::shared_ptr<const Engine::SoundClip> clip, float volume) override {
        // The volume is cut to whole percent, so roll at 0.5 is written as "roll@50".
        journal.push_back(clip->name + "@" + std::to_string(static_cast<int>(volume * 100)));
    }
    void StopAll() override { journal.push_back("stop"); }

private:
    std::vector<std::string>& journal;
};

class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() {
        audio.AddClip(Clip("roll"));
        audio.AddClip(Clip("coin"));
    }
    std::vector<std::string> Played() {
        // The cast throws std::bad_cast once a test has set another kind of output, so this works
        // with the default one.
        return dynamic_cast<Engine::SilentAudioOutput&>(audio.Output()).Played();
    }

    Engine::Runtime runtime;
    // Service() is not told which runtime to use, so the runtime must be declared first for its
    // service to exist here.
    Engine::AudioService& audio = Engine::Audio::Service();
};

}  // namespace

TEST_F(AudioServiceTest, ARuntimeStartsSilentAndItsOutputKeepsWhatWasPlayedInOrder) {
    Engine::Audio::Play("roll");
    Engine::Audio::Play("coin");
    Engine::Audio::Play("roll");
    EXPECT_EQ(Played(), (std::vector<std::string>{"roll", "coin", "roll"}));
}

TEST_F(AudioServiceTest, MutedPlaysNothingAndStopsWhatPlays) {
    std::vector<std::string> journal;
    audio.SetOutput(std::make_unique<RecordingOutput>(journal));
    audio.SetVolume(0.5f);
    Engine::Audio::Play("roll");
    Engine::Audio::SetMuted(true);
    Engine::Audio::Play("coin");
    EXPECT_TRUE(Engine::Audio::Muted());
    Engine::Audio::SetMuted(false);
    Engine::Audio::Play("coin");
    // Muting stops the output once, the play while muted leaves no entry, and unmuting does not
    // replay it.
    EXPECT_EQ(journal, (std::vector<std::string>{"roll@50", "stop", "coin@50"}));
}

TEST_F(AudioServiceTest, ANameWithoutAClipIsLoggedOnceTheRuntimeHasClips) {
    Engine::Log::Capture log;
    Engine::Audio::Play("rol");
    Engine::Audio::Play("");
    EXPECT_TRUE(Played().empty());
    // Neither play finds a clip, but the whole list is compared, so the second must add no
    // warning.
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"no sound named \"rol\" to play; add its clip first or fix the name"});
}

// The runtime has no clips at all here, which is why an unknown name brings no warning. The suite
// has its own name because GoogleTest does not let TEST and TEST_F share one.
TEST(AudioService, ARuntimeWithoutClipsPlaysNothingAndSaysNothing) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Engine::Audio::Play("click");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(dynamic_cast<Engine::SilentAudioOutput&>(Engine::Audio::Service().Output()).Played().empty());
}

TEST_F(AudioServiceTest, AClipOfTheSameNameReplacesTheOldOneAndBadClipsAreRefused) {
    Engine::SoundClip longer = Clip("roll");
    longer.samples.resize(160, 0.25f);
    audio.AddClip(longer);
    // Still 2: clips are kept by name, so the longer one took the place of the old.
    EXPECT_EQ(audio.ClipCount(), 2u);
    EXPECT_EQ(audio.FindClip("roll")->samples.size(), 160u);
    EXPECT_EQ(audio.FindClip("drum"), nullptr);
    EXPECT_THROW(audio.AddClip(Clip("")), std::invalid_argument);
    EXPECT_THROW(audio.AddClip({.name = "empty", .sampleRate = 8000, .samples = {}}), std::invalid_argument);
}

TEST_F(AudioServiceTest, ASoundPlayerPlaysItsOwnSoundOrANamedOne) {
    Engine::SoundPlayer& player = runtime.CreateObject("Speaker").AddComponent<Engine::SoundPlayer>();
    player.sound = "coin";
    player.Play();
    player.PlaySound("roll");
    EXPECT_EQ(Played(), (std::vector<std::string>{"coin", "roll"}));
}

namespace {

Engine::SoundRecipe Beep(std::string name) {
    Engine::SoundRecipe recipe;
    recipe.name = std::move(name);
    recipe.layers.push_back(Engine::SoundLayer{});
    return recipe;
}

}  // namespace

// A silent run never needs samples: the recipe waits, yet the clip is there to be played by name.
TEST_F(AudioServiceTest, ARecipeIsRenderedOnlyWhenItsSamplesAreNeeded) {
    audio.AddRecipe(Beep("beep"));
    audio.AddRecipe(Beep("boop"));
    Engine::Audio::Play("beep");
    EXPECT_EQ(Played(), (std::vector<std::string>{"beep"}));
    // Two clips from the fixture and two recipes make 4, and playing beep on the silent output has
    // rendered neither recipe.
    EXPECT_EQ(audio.ClipCount(), 4u);
    EXPECT_EQ(audio.UnrenderedCount(), 2u);
    const Engine::SoundClip rendered = Engine::Synthesizer::Render(Beep("boop"));
    // Asking for the clip renders boop alone, so one recipe still waits.
    EXPECT_EQ(audio.FindClip("boop")->samples, rendered.samples);
    EXPECT_EQ(audio.UnrenderedCount(), 1u);
    std::vector<std::string> journal;
    // Setting an output that is not the silent one renders whatever waits, and from then on a new
    // recipe is rendered as it is added.
    audio.SetOutput(std::make_unique<RecordingOutput>(journal));
    EXPECT_EQ(audio.UnrenderedCount(), 0u);
    EXPECT_EQ(audio.FindClip("beep")->samples, Engine::Synthesizer::Render(Beep("beep")).samples);
    audio.AddRecipe(Beep("late"));
    EXPECT_EQ(audio.UnrenderedCount(), 0u);
    EXPECT_FALSE(audio.FindClip("late")->samples.empty());
    EXPECT_THROW(audio.AddRecipe(Beep("")), std::invalid_argument);
}

TEST_F(AudioServiceTest, AClipReplacesAWaitingRecipeOfItsName) {
    audio.AddRecipe(Beep("beep"));
    audio.AddClip(Clip("beep"));
    EXPECT_EQ(audio.UnrenderedCount(), 0u);
    // The plain clip has 80 samples, so this shows that the recipe is gone and not merely marked
    // as rendered.
    EXPECT_EQ(audio.FindClip("beep")->samples.size(), 80u);
}
