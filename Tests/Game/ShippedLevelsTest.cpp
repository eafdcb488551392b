/*
 * Plays the shipped levels from the real content, driving the runtime frame by frame and acting
 * through scripted taps and button clicks. The fixture loads the Main scene with a save folder of
 * its own, and its helpers go from single taps up to PlayOnUntil and PlayUntilGameOver, which play
 * until a condition or panel is reached. The tests follow levels through winning, losing, the race
 * at the end and the camera shots. Many also capture the log and expect it to stay empty, so
 * content that loads with a complaint fails them as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Level.h"
#include "Scripts/LevelEnd.h"
#include "Scripts/LevelMode.h"
#include "Scripts/Main.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Ui/MainMenu.h"
#include "Scripts/ZandorLayer.h"
#include "Velnor/Base/Components/CameraSystem.h"
#include "Velnor/Base/Ui/UiManager.h"

using Velnor::Base::Ui::UiManager;
using Velnor::Zandor::Level;
using Velnor::Zandor::LevelEnd;
using Velnor::Zandor::MasterDirector;

namespace {

// The shipped game scene, loaded from the real Assets folder with a save folder of its own.
class ShippedLevelsTest : public ::testing::Test {
protected:
    // Delegates to the constructor below, which lets LateStopTapsTest run the same setup on
    // changed content.
    ShippedLevelsTest() : ShippedLevelsTest(ZANDOR_ASSETS_SOURCE_DIR) {}
    explicit ShippedLevelsTest(const std::filesystem::path& assets)
        : saveDir(std::filesystem::temp_directory_path() / ("zandor-levels-" + std::to_string(::getpid()))),
          runtime(Prepared(saveDir, assets)) {
        // The source is registered before the scene loads. The level itself is built later, in the
        // first frame run, so a test can still change the saved level before its first Run.
        Engine::Input::AddSource(script);
        Engine::Scenes::Load("Main");
        mode = &Main::Instance()->GameController()->GetGameMode<LevelMode>();
    }
    ~ShippedLevelsTest() override {
        // These settings are global and would reach the next test. The script must be taken out
        // here, because the member is destroyed after this body has run.
        Engine::Input::RemoveSource(script);
        Engine::SaveStore::SetDirectory({});
        Engine::Assets::SetRoot({});
        std::filesystem::remove_all(saveDir);
    }

    // Called from the initializer of runtime, so the types, the asset root and the save folder are
    // set before the runtime is built. It is static because the fixture is not yet complete at
    // that point, and the settings it returns are the defaults.
    static Engine::RuntimeSettings Prepared(const std::filesystem::path& saveDir,
                                            const std::filesystem::path& assets) {
        Velnor::Zandor::RegisterLayer();
        Engine::Assets::SetRoot(assets);
        std::filesystem::create_directories(saveDir);
        Engine::SaveStore::SetDirectory(saveDir);
        return {};
    }

    // Past the start menu at once, as a player's first tap.
    void Run(int frames) {
        // Looks for the menu after each frame, because the panel is shown by the game itself while
        // it runs; with another panel, or none, nothing is pressed.
        for (int i = 0; i < frames; ++i) {
            runtime.Tick(1.0f / 60.0f);
            const Engine::Ref<Velnor::Base::Ui::BasePanel> panel = UiManager::Instance()->GetCurrentPanel();
            if (auto* menu = panel ? panel->GetComponent<Velnor::Zandor::Ui::MainMenu>() : nullptr)
                menu->Play();
        }
    }

    // Needs a level, so a frame must have run first. The level is looked up on each call because
    // the next and retry buttons replace it, and a reference kept across them would point at the
    // old one.
    Level& CurrentLevel() const { return *mode->CurrentLevel(); }
    MasterDirector& Director() const { return *CurrentLevel().masterDirector; }
    LevelEnd& End() const { return *CurrentLevel().GetComponent<LevelEnd>(); }
    std::string FirstTimeline() const { return Director().timelines.at(0)->TimelineAsset()->Name(); }

    // Plays on, at most ten seconds, until the level's first timeline holds with the dice on screen.
    bool RunToTheDiceStop() {
        // Runs a frame before it looks, so it may be the first call in a test. The bound of 600
        // frames at 1/60 second makes the ten seconds.
        for (int frame = 0; frame < 600; ++frame) {
            Run(1);
            if (Director().IsPaused() && Director().diceArea->IsActive())
                return true;
        }
        return false;
    }

    void TapAt(glm::vec2 screen) {
        // The tap is planned for the coming frame, since the current one has already read its
        // input. Two frames then run, so the tap has been handled when this returns.
        script.Tap(runtime.FrameCount() + 1, screen, 1);
        Run(2);
    }
    // Away from the dice, which sit low on the screen.
    void TapAnywhere() { TapAt({360, 300}); }
    void TapOn(const Velnor::Zandor::Dice& dice) {
        // The die's place is projected with the main camera at the time of the call, so the tap
        // follows both a moving die and a change of shot.
        TapAt(glm::vec2(Engine::Camera::Main()->WorldToScreenPoint(dice.transform().Position())));
    }

    // Rolls, charges and uses the die with three taps, as a player would.
    void ChargeAndUse(const Velnor::Zandor::Dice& dice) {
        TapOn(dice);
        TapOn(dice);
        TapAnywhere();
    }

    // Plays on, at most fifteen seconds, until `done` holds after a frame: taps through the waits and
    // claims every loot on the way.
    bool PlayOnUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all. The bound counts rounds: a round that taps runs two more frames inside TapAnywhere.
        const auto& ui = *UiManager::Instance();
        for (int frame = 0; frame < 900; ++frame) {
            if (done())
                return true;
            // The overlay comes first, since it is answered by its button and not by a tap on the
            // level. While a loot is under way with no overlay up, the loop just lets frames pass.
            if (ui.IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>())
                ui.GetOverlay<Velnor::Zandor::Ui::LootOverlay>()->claimLeft->Click();
            else if (!CurrentLevel().IsLooting() &&
                     (Director().WaitingForLoot() || Director().WaitingForTap()))
                TapAnywhere();
            Run(1);
        }
        // One more look, because the last round ran a frame after its own test.
        return done();
    }
    // The timeline holds with the dice up for a die to be used.
    bool HeldForDice() const {
        // Paused alone is not enough: waiting for a tap or for loot also holds the timeline, and
        // the dice may be up at the time.
        return Director().IsPaused() && Director().diceArea->IsActive() && !Director().WaitingForLoot() &&
               !Director().WaitingForTap() && !CurrentLevel().IsLooting();
    }
    // The dice are up while the timeline plays on: the race to the end.
    bool RacingWithDice() const { return !Director().IsPaused() && Director().diceArea->IsActive(); }
    bool Done() const {
        return static_cast<bool>(
            UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameDonePanel>());
    }

    // Plays as a player would, with taps on the screen, until the game-over panel shows (at most a minute
    // of game time): taps through the waits, claims every loot, and rolls, charges and uses a ready die at
    // every stop; from the moment the dice come up while the timeline plays on, it only watches.
    // Returns the loot points claimed.
    int PlayUntilGameOver() {
        int claimed = 0;
        const auto& ui = *UiManager::Instance();
        for (int frame = 0; frame < 3600; ++frame) {
            // Tested ahead of the actions, so nothing is tapped once the panel shows.
            if (ui.GetCurrentPanelAs<Velnor::Zandor::Ui::GameOverPanel>())
                return claimed;
            MasterDirector& director = Director();
            if (ui.IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>()) {
                ui.GetOverlay<Velnor::Zandor::Ui::LootOverlay>()->claimLeft->Click();
                // Counts rounds that find the overlay up, which equals the loot points as long as
                // one click takes it down before the next round.
                ++claimed;
            } else if (!CurrentLevel().IsLooting() &&
                       (director.WaitingForLoot() || director.WaitingForTap())) {
                TapAnywhere();
            } else if (director.IsPaused() && director.diceArea->IsActive() && !CurrentLevel().IsLooting()) {
                // Takes the first die that is present and ready, in the order knife, pistol,
                // rifle. Two taps roll and charge it, and the break keeps a second die from being
                // charged at the same stop. The race never gets here because the director is not
                // paused then.
                for (const Engine::Ref<Velnor::Zandor::Dice>& dice :
                     {director.diceArea->knifeDice, director.diceArea->pistolDice,
                      director.diceArea->rifleDice}) {
                    if (dice->sceneObject().ActiveInHierarchy() &&
                        dice->CurrentState() == Velnor::Zandor::Dice::State::Ready) {
                        TapOn(*dice);
                        TapOn(*dice);
                        break;
                    }
                }
                // Uses the die charged above, the third tap of the three.
                TapAnywhere();
            }
            Run(1);
        }
        // Told apart from 0, which means that the game was lost without any loot claimed.
        return -1;
    }

    static std::string FirstMessage(const Engine::Log::Capture& log) {
        return log.Entries().empty() ? "" : log.Entries().front().message;
    }

    // The order of these members matters: saveDir is passed to Prepared while runtime is being
    // initialized, so it must be declared before it.
    std::filesystem::path saveDir;
    Engine::ScriptedInput script;
    Engine::Runtime runtime;
    LevelMode* mode = nullptr;
};

// The shipped content copied, with the first level's finish taking taps for its first 1.4 seconds: a level
// must not rely on its finish stopping the taps at once.
class LateStopTapsTest : public ShippedLevelsTest {
protected:
    LateStopTapsTest() : ShippedLevelsTest(CopiedContent()) {}
    ~LateStopTapsTest() override { std::filesystem::remove_all(CopiedContent()); }

    // Static because the constructor needs the path before the base fixture exists. The destructor
    // calls it again for the same path: the folder is there by then, so it is returned without
    // another copy. The process id keeps test processes that run at the same time apart.
    static std::filesystem::path CopiedContent() {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("zandor-late-stop-" + std::to_string(::getpid()));
        if (std::filesystem::exists(root))
            return root;
        std::filesystem::copy(ZANDOR_ASSETS_SOURCE_DIR, root, std::filesystem::copy_options::recursive);
        const std::filesystem::path finish = root / "timelines/L1_Finish.asset.json";
        // The reading stream is a temporary that closes at the end of this statement, so the same
        // file can be opened for writing further down.
        nlohmann::json timeline = nlohmann::json::parse(std::ifstream(finish));
        for (nlohmann::json& track : timeline["tracks"]) {
            if (!track.contains("markers"))
                continue;
            for (nlohmann::json& marker : track["markers"]) {
                // Moves this marker alone; the other markers keep their times, so the rest of the
                // finish plays as shipped.
                if (marker["method"] == "_StopTaps")
                    marker["time"] = 1.4;
            }
        }
        std::ofstream(finish) << timeline.dump();
        return root;
    }
};

}  // namespace

TEST_F(ShippedLevelsTest, MainBuildsLevelOneWhoseFirstTimelineHoldsAtTheDice) {
    Engine::Log::Capture log;
    // One frame gets past the start menu and builds the level, but stops well before the dice come
    // up.
    Run(1);
    ASSERT_TRUE(mode->CurrentLevel()) << "Main entered the level mode";
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 1);
    EXPECT_EQ(FirstTimeline(), "L1_Main");
    EXPECT_FALSE(Director().diceArea->IsActive());
    EXPECT_TRUE(UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::IngamePanel>());

    ASSERT_TRUE(RunToTheDiceStop());
    // Index 0 and both waiting flags down show that the dice caused this hold, not a tap or loot
    // marker.
    EXPECT_EQ(Director().TimelineIndex(), 0);
    EXPECT_FALSE(Director().WaitingForTap());
    EXPECT_FALSE(Director().WaitingForLoot());
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}

TEST_F(ShippedLevelsTest, AWonLevelAtTheHighestNumbersKeepsThemWithWarnings) {
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    ASSERT_TRUE(RunToTheDiceStop());
    // The level is already built from the saved 1, so this changes the number that winning will
    // raise and not the level being played.
    SaveGameManager::Instance()->saveData.level = highest;
    // One below the maximum: any reward above 1 would pass the end, so the coins give one warning
    // and the level number the other.
    SaveGameManager::Instance()->SetCoins(highest - 1);
    Engine::Log::Capture log;
    End()._LevelDone();
    EXPECT_EQ(SaveGameManager::Instance()->Level(), highest);
    EXPECT_EQ(SaveGameManager::Instance()->Coins(), highest);
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(ShippedLevelsTest, AWonLevelRewardsCoinsAndItsNextButtonBuildsTheNextLevel) {
    Engine::Log::Capture log;
    ASSERT_TRUE(RunToTheDiceStop());
    // Kept to compare addresses after the next level is built; it must not be followed once the
    // button has been clicked.
    Level* won = &CurrentLevel();
    End()._LevelDone();
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 2);
    // The save folder is new, so the coins started at 0 and the total equals the reward.
    EXPECT_EQ(SaveGameManager::Instance()->Coins(), End().coinReward);
    EXPECT_FALSE(won->GetComponent<Engine::TapSource>()->Enabled()) << "the finished level takes no taps";
    EXPECT_FALSE(won->masterDirector->diceArea->IsActive()) << "and shows no dice to tap";
    const Engine::Ref<Velnor::Zandor::Ui::GameDonePanel> done =
        UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameDonePanel>();
    ASSERT_TRUE(done);

    done->nextButton->Click();
    Run(1);
    EXPECT_EQ(Engine::FindAll<Level>().size(), 1u) << "the finished level is gone";
    EXPECT_NE(&CurrentLevel(), won);
    EXPECT_EQ(FirstTimeline(), "L2_Main");
    EXPECT_TRUE(UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::IngamePanel>());
    // The old panel can still be clicked through the reference. Its level is gone, so the level
    // number must stay at 2 instead of rising to 3.
    done->nextButton->Click();
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 2) << "a second click answers no finished level";
    ASSERT_TRUE(RunToTheDiceStop());
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}

TEST_F(ShippedLevelsTest, ALostLevelsRetryButtonBuildsTheSameLevelAgain) {
    Engine::Log::Capture log;
    Run(1);
    Level* lost = &CurrentLevel();
    // Calls both steps of a defeat by hand: the director's shows the panel, and the level end's
    // closes the attempt.
    Director()._GameOver();
    End()._LevelFailed();
    const Engine::Ref<Velnor::Zandor::Ui::GameOverPanel> over =
        UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameOverPanel>();
    ASSERT_TRUE(over);
    EXPECT_FALSE(lost->GetComponent<Engine::TapSource>()->Enabled());

    over->retryButton->Click();
    Run(1);
    EXPECT_EQ(Engine::FindAll<Level>().size(), 1u);
    EXPECT_NE(&CurrentLevel(), lost);
    // A defeat leaves the saved number alone, which is why the retry builds L1_Main again.
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 1);
    EXPECT_EQ(FirstTimeline(), "L1_Main");
    EXPECT_TRUE(UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::IngamePanel>());
    ASSERT_TRUE(RunToTheDiceStop());
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}

TEST_F(ShippedLevelsTest, LevelThreeIsLostWhenNoDieIsUsedBeforeTheEnemyArrives) {
    Engine::Log::Capture log;
    // Set before the first frame, because the level to build is chosen from this number there.
    SaveGameManager::Instance()->saveData.level = 3;
    Run(1);
    ASSERT_EQ(FirstTimeline(), "L3_Main");

    EXPECT_EQ(PlayUntilGameOver(), 3) << "three loot points before the race";
    EXPECT_EQ(Director().TimelineIndex(), 0) << "the finishing timeline never started";
    EXPECT_FALSE(CurrentLevel().GetComponent<Engine::TapSource>()->Enabled());
    // The two dice were on offer during the race, so the defeat comes from using none, not from
    // having none.
    EXPECT_TRUE(Director().diceArea->pistolDice->sceneObject().ActiveSelf());
    EXPECT_TRUE(Director().diceArea->rifleDice->sceneObject().ActiveSelf());
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 3);
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}

TEST_F(ShippedLevelsTest, ADieLeftReadyAfterAHoldCannotSkipTheRace) {
    Engine::Log::Capture log;
    SaveGameManager::Instance()->saveData.level = 3;
    Run(1);
    Velnor::Zandor::DiceArea& area = *Director().diceArea;
    ASSERT_TRUE(RunToTheDiceStop());
    // The knife is used at the first stop, yet it is ready again at the second, next to the
    // pistol. That leaves two ready dice at one hold, which is the situation under test.
    ChargeAndUse(*area.knifeDice);
    ASSERT_TRUE(PlayOnUntil([this] { return HeldForDice(); }));
    ASSERT_EQ(area.pistolDice->CurrentState(), Velnor::Zandor::Dice::State::Ready);
    ASSERT_EQ(area.knifeDice->CurrentState(), Velnor::Zandor::Dice::State::Ready);

    // The pistol die continues the held timeline; the knife die, still ready, is tapped twice to charge it.
    ChargeAndUse(*area.pistolDice);
    TapOn(*area.knifeDice);
    TapOn(*area.knifeDice);
    EXPECT_EQ(area.knifeDice->CurrentState(), Velnor::Zandor::Dice::State::Ready);
    EXPECT_FALSE(area.HasChargedDice());
    EXPECT_FALSE(area.IsActive()) << "the dice went down with the use";

    // The next loot is claimed and the tap after it finds no charged die to continue the director with.
    ASSERT_TRUE(PlayOnUntil([this] {
        // The counter starts at -1, so 1 means the second loot point; the other two conditions
        // wait until it is claimed and the timeline plays again.
        return CurrentLevel().lootCounter->Value() == 1 && !CurrentLevel().IsLooting() &&
               !Director().IsPaused();
    }));
    // If a die were still charged, this tap would use it and continue the director. With the
    // timeline playing, that would start the next one, the finish, and skip the third loot and the
    // race.
    TapAnywhere();
    EXPECT_EQ(Director().TimelineIndex(), 0) << "the finish was not reached early";

    // The level plays on in order: the third loot, then the race, won by a die used in time.
    ASSERT_TRUE(PlayOnUntil([this] { return HeldForDice(); }));
    ChargeAndUse(*area.knifeDice);
    ASSERT_TRUE(PlayOnUntil([this] { return RacingWithDice(); }));
    EXPECT_EQ(CurrentLevel().lootCounter->Value(), 2);
    // During the race the timeline is not held, so using a die moves on to index 1, the finish,
    // instead of resuming index 0.
    ChargeAndUse(*area.rifleDice);
    EXPECT_EQ(Director().TimelineIndex(), 1);
    ASSERT_TRUE(PlayOnUntil([this] { return Done(); }));
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 4);
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}

TEST_F(LateStopTapsTest, ADieUsedDuringTheFinishStillEndsTheLevel) {
    Engine::Log::Capture log;
    Run(1);
    Velnor::Zandor::DiceArea& area = *Director().diceArea;
    ASSERT_TRUE(RunToTheDiceStop());
    ChargeAndUse(*area.knifeDice);
    ASSERT_TRUE(PlayOnUntil([this] { return RacingWithDice(); }));
    ChargeAndUse(*area.pistolDice);
    ASSERT_EQ(Director().TimelineIndex(), 1);
    ASSERT_TRUE(CurrentLevel().GetComponent<Engine::TapSource>()->Enabled()) << "the finish still takes taps";

    // The three taps take six frames, a tenth of a second, and so fall inside the 1.4 seconds in
    // which the finish still takes taps. Had the die been charged and used, the director would
    // have moved past index 1 and cut the finish off before it ended the level.
    ChargeAndUse(*area.knifeDice);
    EXPECT_EQ(area.knifeDice->CurrentState(), Velnor::Zandor::Dice::State::Ready);
    EXPECT_EQ(Director().TimelineIndex(), 1) << "the finish plays on";
    ASSERT_TRUE(PlayOnUntil([this] { return Done(); }));
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 2);
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}

TEST_F(ShippedLevelsTest, TheCamerasShowTheApproachTheDiceInTheWideShotEachHitCloseAndTheFall) {
    Engine::Log::Capture log;
    Run(2);
    // Looks the camera system up through the current level on each call, so it reports the shot of
    // that moment.
    const auto shot = [this] {
        return CurrentLevel().GetComponentInChildren<Velnor::Base::CameraSystem>()->GetCurrentCameraName();
    };
    Velnor::Zandor::DiceArea& area = *Director().diceArea;
    EXPECT_EQ(shot(), "Approach");
    ASSERT_TRUE(RunToTheDiceStop());
    EXPECT_EQ(shot(), "Wide") << "the dice are tapped in the wide shot";
    ChargeAndUse(*area.knifeDice);
    // Gives the timeline a few frames to play on after the use before the shot is read.
    Run(5);
    EXPECT_EQ(shot(), "Hit0");
    ASSERT_TRUE(PlayOnUntil([this] { return RacingWithDice(); }));
    // The race is tapped as well, so it has to return to the wide shot after the close one.
    EXPECT_EQ(shot(), "Wide");
    ChargeAndUse(*area.pistolDice);
    ASSERT_TRUE(PlayOnUntil([this] { return Done(); }));
    EXPECT_EQ(shot(), "Fall");
    EXPECT_TRUE(log.Entries().empty()) << FirstMessage(log);
}
