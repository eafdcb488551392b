/*
 * Checks sound output through SDL without real hardware, by choosing the driver with an
 * environment variable. The first tests open the output directly and count its playing clips; the
 * later ones look at which output the audio service holds while a window exists. The variable must
 * be set before the output or the window opens, so an AudioDriver is always created first and
 * outlives the use of the device.
 */
#include "Engine/Render/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "WindowFixture.h"

namespace Testing {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class AudioDriver {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change to the variable.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            previous = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }
    // A copy would restore the variable a second time, possibly in the middle of another test.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::string previous;
};

// A constant level held for the given time. The sample count is seconds times the clip's own rate:
// at a rate of 48000, 0.05 s would be 2400 samples.
std::shared_ptr<const Engine::SoundClip> Beep(float seconds) {
    auto clip = std::make_shared<Engine::SoundClip>();
    clip->name = "beep";
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.25f);
    return clip;
}

}  // namespace

TEST(SdlAudioOutput, PlaysOnTheDummyDriverUntilEachClipEnds) {
    const AudioDriver driver("dummy");
    const std::unique_ptr<Engine::SdlAudioOutput> output = Engine::SdlAudioOutput::Open();
    ASSERT_NE(output, nullptr);
    output->Play(Beep(0.05f), 1.0f);
    output->Play(Beep(10.0f), 0.5f);
    EXPECT_EQ(output->PlayingCount(), 2u);
    // Polls every 10 ms for at most about 2 seconds, so a slow machine gets time and a stuck clip
    // still fails the test. The long clip lasts 10 seconds and cannot end meanwhile.
    for (int wait = 0; wait < 200 && output->PlayingCount() > 1; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(output->PlayingCount(), 1u) << "the short clip ends; the long one plays on";
    output->StopAll();
    EXPECT_EQ(output->PlayingCount(), 0u);
}

TEST(SdlAudioOutput, MoreClipsThanVoicesReplaceTheOldestAndNeverGrow) {
    const AudioDriver driver("dummy");
    const std::unique_ptr<Engine::SdlAudioOutput> output = Engine::SdlAudioOutput::Open();
    ASSERT_NE(output, nullptr);
    // Five more than fit. Each clip lasts 10 seconds, so none ends by itself and lowers the count.
    for (std::size_t i = 0; i < Engine::SdlAudioOutput::MaxVoices + 5; ++i)
        output->Play(Beep(10.0f), 1.0f);
    EXPECT_EQ(output->PlayingCount(), Engine::SdlAudioOutput::MaxVoices);
}

TEST(SdlAudioOutput, WithoutAWorkingDriverThereIsNoOutputAndNoFailure) {
    const AudioDriver driver("no-such-driver");
    Engine::Log::Capture log;
    EXPECT_EQ(Engine::SdlAudioOutput::Open(), nullptr);
    // Asserted, not just expected, because the next lines index the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Info);
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // driver's own reason open.
    EXPECT_EQ(log.Entries()[0].message.rfind("no sound: ", 0), 0u) << log.Entries()[0].message;
}

class WindowedSoundTest : public WindowFixture {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which opens the window and with it the sound device.
        driver = std::make_unique<AudioDriver>(driverName);
        WindowFixture::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the window goes first, while the chosen driver is still in the
        // environment.
        WindowFixture::TearDown();
        driver.reset();
    }
    bool Silent() {
        return dynamic_cast<Engine::SilentAudioOutput*>(&runtime->Service<Engine::AudioService>().Output()) !=
               nullptr;
    }

    // Read in SetUp, so a derived class can change it in its constructor, which the framework runs
    // earlier.
    const char* driverName = "dummy";
    std::unique_ptr<AudioDriver> driver;
};

TEST_F(WindowedSoundTest, TheWindowOpensTheSoundDeviceAndClosesItWhenItGoes) {
    EXPECT_NE(dynamic_cast<Engine::SdlAudioOutput*>(&runtime->Service<Engine::AudioService>().Output()),
              nullptr);
    RunFrames(2);
    // Destroys the window but not the runtime, so the service can still be asked which output it
    // fell back to.
    game.reset();
    EXPECT_TRUE(Silent());
}

class WindowWithoutSoundTest : public WindowedSoundTest {
protected:
    WindowWithoutSoundTest() { driverName = "no-such-driver"; }
};

// The frames run after the check to show that the game goes on without a device.
TEST_F(WindowWithoutSoundTest, TheWindowPlaysOnSilentlyWhereNoDeviceOpens) {
    EXPECT_TRUE(Silent());
    RunFrames(2);
}

}  // namespace Testing
