/*
 * Drives the sound cues with scripted key presses and bus events, and reads the results from the
 * mute switch, the save file and the silent output's list of played clips. Each test calls Start
 * once, and whatever the save should hold must be written before that. The scripted input is timed
 * by the runtime's frame count, so presses are scheduled relative to the current frame.
 */
#include "Scripts/SoundCues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Core/App.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Save/SaveStore.h"
#include "LevelFixture.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/SoundBank.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Zandor::SoundCues;

namespace {

class SoundCuesTest : public Testing::GameTest {
protected:
    SoundCuesTest() { Engine::Input::AddSource(script); }
    // This body runs before the script member is destroyed, so the input never holds a source that
    // is gone.
    ~SoundCuesTest() override { Engine::Input::RemoveSource(script); }

    void Start() {
        runtime.CreateObject("SaveGameManager").AddComponent<SaveGameManager>();
        runtime.CreateObject("Sound").AddComponent<SoundCues>();
        Run(1);
    }
    // Presses M at the frame and lets go two frames later.
    void PressMute(std::uint64_t frame) {
        script.SetKey(frame, SoundCues::MuteKey, true);
        script.SetKey(frame + 2, SoundCues::MuteKey, false);
    }
    std::vector<std::string> Played() {
        // The cast is to a reference, so any other kind of output throws std::bad_cast instead of
        // yielding null.
        return dynamic_cast<Engine::SilentAudioOutput&>(Engine::Audio::Service().Output()).Played();
    }

    Testing::TempAssets folders;
    Engine::ScriptedInput script;
};

}  // namespace

TEST_F(SoundCuesTest, TheMuteKeyTogglesOncePerPressAndTheSwitchIsSavedWithTheRecord) {
    Start();
    EXPECT_FALSE(Engine::Audio::Muted());
    PressMute(runtime.FrameCount() + 1);
    // Four frames cover the press at +1 and the release at +3, so the next press starts from a
    // released key.
    Run(4);
    EXPECT_TRUE(Engine::Audio::Muted()) << "a key held over several frames toggles once";
    Velnor::Base::CentralBus::Raise(Velnor::Events::DiceUsed{});
    // Nothing at all was played, so muting makes no click either.
    EXPECT_TRUE(Played().empty());
    Engine::App::Pause(true);
    // The fallback is false, so true can only come from the file, which is up to date once the app
    // has paused.
    EXPECT_EQ(Engine::SaveStore("savegame.json").Load("Muted", false), true);

    PressMute(runtime.FrameCount() + 1);
    Run(4);
    EXPECT_FALSE(Engine::Audio::Muted());
    Velnor::Base::CentralBus::Raise(Velnor::Events::DiceUsed{});
    // The exact list also shows that the event raised while muted was dropped and not played late.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{Velnor::Zandor::SoundBank::Click, Velnor::Zandor::SoundBank::Use}))
        << "unmuting clicks";
}

TEST_F(SoundCuesTest, AMutedSaveStartsTheGameMuted) {
    {
        Engine::SaveStore store("savegame.json");
        store.Save("Muted", true);
        ASSERT_TRUE(store.Write());
    }
    Start();
    EXPECT_TRUE(Engine::Audio::Muted());
    EXPECT_TRUE(SoundCues::Instance()->Muted());
}
