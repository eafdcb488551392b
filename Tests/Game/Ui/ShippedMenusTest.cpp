/*
 * Plays the shipped game through its menus by tapping and pressing keys, and checks what a player
 * meets: the start menu, the pause, the lessons of level one, the coins and the overlays. Most
 * tests pass the menu first, since the level is held at time scale zero until then. The helpers
 * look up the panel, the level and its dice at each call, so they stay right after a restart or a
 * new Runtime. Tests that need saved state end the game and start it again on the same folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/App.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/DiceArea.h"
#include "Scripts/LevelEnd.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/CoinGain.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Scripts/Ui/HandSwitch.h"
#include "Scripts/Ui/Hud.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Ui/MainMenu.h"
#include "Scripts/Ui/MainPanel.h"
#include "Scripts/Ui/PauseOverlay.h"
#include "Scripts/Ui/TapHint.h"
#include "ShippedMenusFixture.h"

namespace Ui = Velnor::Zandor::Ui;
using Velnor::Zandor::DiceArea;

namespace {

class ShippedMenus : public Testing::ShippedMenusTest {
protected:
    // The pause overlay's buttons: resume in the middle of the screen, restart below it.
    static constexpr glm::vec2 kRestart{360.0f, 474.0f};

    bool Paused() { return Ui().IsOverlayActive<Ui::PauseOverlay>(); }
    // The lookup gives an empty reference when the current panel is of another type.
    bool InGame() { return static_cast<bool>(Ui().GetCurrentPanelAs<Ui::IngamePanel>()); }
    Engine::TapSource& LevelTaps() { return *CurrentLevel()->GetComponent<Engine::TapSource>(); }
    DiceArea& Dice() { return *CurrentLevel()->GetComponentInChildren<DiceArea>(true); }
    Ui::TapHint& Hint() { return *Ui().GetCurrentPanel()->GetComponent<Ui::TapHint>(); }

    // At most ten seconds, until the dice are up and waiting.
    bool RunToTheDice() {
        for (int frame = 0; frame < 600 && !Dice().IsActive(); ++frame)
            Run(1);
        // Half a second more lets the dice settle before a test taps them, and their state is read
        // again afterwards, so a timeout gives false.
        Run(30);
        return Dice().IsActive();
    }

    // The screen rectangle of a button, as the UI camera shows it: lower left, upper right.
    std::pair<glm::vec2, glm::vec2> OnScreen(const Engine::Button& button) {
        const auto corners = button.GetComponent<Engine::UiRect>()->WorldCorners();
        const glm::vec2 a(Ui().Camera()->WorldToScreenPoint(corners[0]));
        const glm::vec2 b(Ui().Camera()->WorldToScreenPoint(corners[2]));
        // Sorting by component keeps the first point the lower left one whichever way the two
        // corners come out.
        return {glm::min(a, b), glm::max(a, b)};
    }

    void TapOn(const Velnor::Zandor::Dice& dice) {
        // Dice stand in the level, so the main camera projects them; buttons go through the UI
        // camera.
        TapAt(glm::vec2(Engine::Camera::Main()->WorldToScreenPoint(dice.transform().Position())));
        // Half a second for the die to answer the tap before the caller looks at it or taps again.
        Run(30);
    }
};

TEST_F(ShippedMenus, TheMenuHoldsTheLevelUntilItsButtonIsTapped) {
    ASSERT_TRUE(Ui().GetCurrentPanelAs<Ui::MainPanel>());
    ASSERT_NE(CurrentLevel(), nullptr) << "the level waits behind the menu";
    EXPECT_EQ(Ui().GetCurrentPanel()->GetComponent<Ui::MainMenu>()->levelLabel->Text(), "Level 1");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    const double held = runtime->GameTime();
    // Frames go on while game time stands still, so a full second of ticks must leave it exactly
    // equal.
    Run(60);
    EXPECT_EQ(runtime->GameTime(), held);
    EXPECT_FALSE(Dice().IsActive());

    // A corner tap, where PassTheMenu uses the middle, shows that the button reaches to the
    // screen's edge.
    TapAt(kCorner);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(RunToTheDice()) << "the level plays from its start";
}

TEST_F(ShippedMenus, TheHudShowsTheSavedLevelAndCoins) {
    // Written into the loaded save data while the menu is still up, because the labels are read
    // after the game panel replaces it.
    SaveGameManager::Instance()->saveData.level = 4;
    SaveGameManager::Instance()->SetCoins(25);
    PassTheMenu();
    ASSERT_TRUE(InGame());
    EXPECT_EQ(Ui().GetCurrentPanel()->GetComponent<Ui::Hud>()->levelLabel->Text(), "Level 4");
    ASSERT_TRUE(Ui().IsOverlayActive<Ui::CurrencyCounterOverlay>());
    EXPECT_EQ(Ui().GetOverlay<Ui::CurrencyCounterOverlay>()->Counter()->Shown(), 25);
}

TEST_F(ShippedMenus, AnApplicationPauseHoldsTheLevelBehindThePauseOverlayUntilResumed) {
    PassTheMenu();
    Run(60);
    Engine::App::Pause(true);
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(ReadSave().is_object()) << "the save is written on pause";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // The level's own tap source is off during the pause, so taps meant for the overlay cannot
    // reach the dice.
    EXPECT_FALSE(LevelTaps().Enabled());
    const double held = runtime->GameTime();
    Run(30);
    EXPECT_EQ(runtime->GameTime(), held);

    // The application resumes but the game does not: the overlay stays up until the tap on its
    // resume button.
    Engine::App::Pause(false);
    Run(5);
    EXPECT_TRUE(Paused()) << "coming back leaves the pause to the player";

    TapAt(kMiddle);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(LevelTaps().Enabled());
    EXPECT_TRUE(InGame());
}

TEST_F(ShippedMenus, EscPausesALevelInPlayAndResumesIt) {
    // StartGame leaves the game in the start menu, where Escape must change nothing.
    PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(Paused()) << "the menu is no level in play";
    EXPECT_FALSE(Engine::App::IsPaused());

    PassTheMenu();
    PressKey(Engine::KeyCode::Escape);
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(Engine::App::IsPaused()) << "Esc pauses the application";
    EXPECT_TRUE(ReadSave().is_object()) << "so the save is written";

    // Escape resumes the application and the game together, unlike the return from an application
    // pause.
    PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Engine::App::IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(ShippedMenus, TappingBesideThePauseButtonsResumesAndTakesNoTapOfTheLevel) {
    PassTheMenu();
    ASSERT_TRUE(RunToTheDice());
    Engine::App::Pause(true);
    // The die's place on the screen lies beside both buttons, so one tap tests both that the
    // overlay closes and that the die is left alone.
    TapOn(*Dice().knifeDice);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Dice().knifeDice->CurrentState(), Velnor::Zandor::Dice::State::Ready)
        << "the tap went to the overlay, not to the die under it";
}

TEST_F(ShippedMenus, RestartFromThePauseBuildsTheLevelAgain) {
    PassTheMenu();
    ASSERT_TRUE(RunToTheDice());
    // Kept to compare addresses; it must not be used once the restart has replaced the level.
    Velnor::Zandor::Level* first = CurrentLevel();
    Engine::App::Pause(true);
    TapAt(kRestart);
    EXPECT_FALSE(Paused());
    EXPECT_NE(CurrentLevel(), first);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // Just the two frames of the tap have run, so dice that were already up would belong to the
    // old level.
    EXPECT_FALSE(Dice().IsActive()) << "the new level starts from its beginning";
    EXPECT_TRUE(RunToTheDice());
}

TEST_F(ShippedMenus, LevelOneTeachesItsTapsUntilADieIsUsedOnce) {
    PassTheMenu();
    ASSERT_TRUE(RunToTheDice());
    ASSERT_TRUE(Hint().hint->ActiveSelf());
    EXPECT_EQ(Hint().text->Text(), "Tap the die to roll it");
    EXPECT_TRUE(Hint().arrow->sceneObject().ActiveSelf());

    // Each tap moves the lesson on by one step: roll, charge, use. The arrow points at the die for
    // the first two and goes away for the third, which can be tapped anywhere.
    TapOn(*Dice().knifeDice);
    EXPECT_EQ(Hint().text->Text(), "Tap it again to charge it");
    TapOn(*Dice().knifeDice);
    EXPECT_EQ(Hint().text->Text(), "Tap anywhere to use it");
    EXPECT_FALSE(Hint().arrow->sceneObject().ActiveSelf());
    TapAt(kCorner);
    Run(1);
    EXPECT_FALSE(Hint().hint->ActiveSelf());
    EXPECT_TRUE(Hint().Taught());

    // Quitting writes the save, which has to happen before the Runtime is dropped for the second
    // start to find the lesson marked as taught.
    Engine::App::Quit();
    EXPECT_EQ(ReadSave()[Ui::TapHint::TaughtTag], true);
    EndGame();
    StartGame();
    PassTheMenu();
    ASSERT_TRUE(RunToTheDice());
    EXPECT_FALSE(Hint().hint->ActiveSelf()) << "a player who was taught is not taught again";
}

TEST_F(ShippedMenus, TheCoinsAWonLevelEarnsShowBesideTheCounterWhileTheyFlyIn) {
    PassTheMenu();
    Velnor::Zandor::LevelEnd& end = *CurrentLevel()->GetComponentInChildren<Velnor::Zandor::LevelEnd>(true);
    // Ends the level directly, without playing it, since what counts here is the reward that
    // follows.
    end._LevelDone();
    Run(2);
    Ui::CoinGain& gain = *Ui().GetOverlay<Ui::CurrencyCounterOverlay>()->GetComponent<Ui::CoinGain>();
    ASSERT_TRUE(gain.text->sceneObject().ActiveSelf());
    EXPECT_EQ(gain.text->Text(), "+" + std::to_string(end.coinReward));

    for (int frame = 0; frame < 600 && gain.counter->IsCounting(); ++frame)
        Run(1);
    // The save folder began empty and no coins were set, so the counter ends on the reward alone.
    EXPECT_EQ(gain.counter->Shown(), end.coinReward);
    EXPECT_TRUE(gain.text->sceneObject().ActiveSelf()) << "it lingers";
    // The linger time is turned into frames, with two to spare for the fraction the cast drops:
    // 1.5 seconds would give 90 + 2 = 92.
    Run(static_cast<int>(gain.lingerSeconds * 60.0f) + 2);
    EXPECT_FALSE(gain.text->sceneObject().ActiveSelf());
}

// Both claim buttons only close the overlay, so they read as one offer: the claim footer is part of the
// loot's card, and a tap on either closes it.
TEST_F(ShippedMenus, TheTwoClaimButtonsAreOneCard) {
    PassTheMenu();
    Ui::LootOverlay& loot = *Ui().ShowOverlay<Ui::LootOverlay>();
    Run(1);
    const auto [footerMin, footerMax] = OnScreen(*loot.claimLeft);
    const auto [cardMin, cardMax] = OnScreen(*loot.claimRight);
    // Half a pixel of tolerance absorbs rounding in the projection where the edges of footer and
    // card meet.
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(footerMin, cardMin - 0.5f)) &&
                glm::all(glm::lessThanEqual(footerMax, cardMax + 0.5f)))
        << "the footer lies inside the card";
    // One point is the middle of the footer, the other is centred on the card 40 pixels below its
    // upper edge.
    for (const glm::vec2 at :
         {(footerMin + footerMax) * 0.5f, glm::vec2((cardMin.x + cardMax.x) * 0.5f, cardMax.y - 40.0f)}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        // The tap of the first round closes the overlay, so it has to be shown again for the
        // second.
        Ui().ShowOverlay<Ui::LootOverlay>();
        TapAt(at);
        EXPECT_FALSE(Ui().IsOverlayActive<Ui::LootOverlay>());
    }
}

TEST_F(ShippedMenus, TheHandKeyShowsTheHandInFrontAndHidesIt) {
    PressKey(Ui::HandSwitch::HandKey);
    ASSERT_TRUE(Ui().IsOverlayActive<Ui::HandOverlay>());
    const Engine::Transform& hand = Ui().GetOverlay<Ui::HandOverlay>()->transform();
    // The last child is the one in front.
    EXPECT_EQ(hand.Parent()->Children().back(), &hand);
    PressKey(Ui::HandSwitch::HandKey);
    EXPECT_FALSE(Ui().IsOverlayActive<Ui::HandOverlay>());
}

TEST_F(ShippedMenus, TheHandCanBeShownFromTheStart) {
    EXPECT_FALSE(Ui().IsOverlayActive<Ui::HandOverlay>());
    // The setting outlives the Runtime and is read during the start, so it is made between tests'
    // own two games and taken back at once, before it can affect another test.
    Ui::HandSwitch::SetShownAtStart(true);
    EndGame();
    StartGame();
    Ui::HandSwitch::SetShownAtStart(false);
    EXPECT_TRUE(Ui().IsOverlayActive<Ui::HandOverlay>());
}

}  // namespace
