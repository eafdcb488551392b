// The examples of Docs/Singletons.md: singletons, lazy singletons and game modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Components/GameMode.h"
#include "Velnor/Base/Components/GameModeController.h"
#include "Velnor/Base/LazySingleton.h"
#include "Velnor/Base/Singleton.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

using Journal = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

// [singleton-class]
// One music player for the whole game. Set-up goes in OnAwake, which only the registered copy runs.
class MusicPlayer : public Velnor::Base::Singleton<MusicPlayer> {
public:
    int awakenings = 0;

protected:
    void OnAwake() override {
        Singleton::OnAwake();
        ++awakenings;
    }
};
// [singleton-class]

// [singleton-lazy]
// Made on first use when no copy exists.
class Analytics : public Velnor::Base::LazySingleton<Analytics> {};
// [singleton-lazy]

// [modes-classes]
// A game mode is a component on its own scene object, enabled and active only while it is current.
class JournaledMode : public Velnor::Base::Components::GameMode {
public:
    Journal* journal = nullptr;

    void OnEnter() override {
        GameMode::OnEnter();  // the base first: it enables and activates
        journal->push_back(sceneObject().Name() + ".OnEnter");
    }
    void OnExit() override {
        GameMode::OnExit();
        journal->push_back(sceneObject().Name() + ".OnExit");
    }
    void OnReset() override { journal->push_back(sceneObject().Name() + ".OnReset"); }
};
class MenuMode : public JournaledMode {};
class PlayMode : public JournaledMode {};
// [modes-classes]

}  // namespace

TEST(GuideSingletons, TheFirstCopyWinsAndLaterCopiesDestroyThemselves) {
    // [singleton-use]
    Velnor::Base::RegisterLayer();
    Engine::Runtime runtime;
    MusicPlayer& first = runtime.CreateObject("music").AddComponent<MusicPlayer>();
    Engine::SceneObject& copy = runtime.CreateObject("music (copy)");
    copy.AddComponent<MusicPlayer>();
    Engine::Ref<Engine::SceneObject> copyRef = copy;

    EXPECT_EQ(MusicPlayer::Instance().Get(), &first);
    EXPECT_EQ(first.awakenings, 1);
    EXPECT_EQ(&first.sceneObject().scene(), &runtime.KeptScene());  // survives scene loads
    runtime.Tick(kFrame);
    EXPECT_FALSE(copyRef);  // the copy destroyed its own object at the end of the frame
    // [singleton-use]
}

TEST(GuideSingletons, InstanceLogsWhenNoCopyExistsAndALazySingletonMakesOne) {
    Velnor::Base::RegisterLayer();
    Engine::Runtime runtime;
    // [singleton-none]
    Engine::Log::Capture log;
    EXPECT_FALSE(MusicPlayer::Instance());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Can't find any instance of singleton"}));

    Engine::Ref<Analytics> analytics = Analytics::Instance();  // a new object named after the class
    EXPECT_EQ(analytics->sceneObject().Name(), "Analytics");
    EXPECT_EQ(Analytics::Instance(), analytics);
    // [singleton-none]
}

TEST(GuideSingletons, SwitchingModesEntersTheNewModeBeforeTheOldOneExits) {
    Velnor::Base::RegisterLayer();
    Journal journal;
    Engine::Runtime runtime;
    // [modes-switch]
    MenuMode& menu = runtime.CreateObject("menu").AddComponent<MenuMode>();
    PlayMode& play = runtime.CreateObject("play").AddComponent<PlayMode>();
    menu.journal = play.journal = &journal;
    // The list is read when the controller is created, so fill it while its object is inactive.
    Engine::SceneObject& modes = runtime.CreateObject("modes", nullptr, /*active=*/false);
    auto& controller = modes.AddComponent<Velnor::Base::Components::GameModeController>();
    controller.gameModeList = {&menu, &play};
    modes.SetActive(true);  // registers every mode, then exits each one
    EXPECT_EQ(journal, (Journal{"menu.OnExit", "play.OnExit"}));
    EXPECT_FALSE(play.sceneObject().ActiveSelf());

    journal.clear();
    controller.GoTo<MenuMode>();
    controller.GoTo<PlayMode>();
    controller.GoTo<PlayMode>();  // already current: only reset
    EXPECT_EQ(journal, (Journal{"menu.OnEnter", "play.OnEnter", "menu.OnExit", "play.OnReset"}));
    PlayMode* current = nullptr;
    EXPECT_TRUE(controller.TryGetCurrentGameMode(current));
    EXPECT_EQ(current, &play);
    // [modes-switch]
}
