/*
 * Drives a complete level with scripted taps and checks which part of it each tap reaches. A
 * running loot sequence swallows the tap; otherwise a loot wait comes first, then a tap wait, then
 * a charged die, and last the die under the finger. A loot tap opens the overlay, claiming closes
 * it, the next frame grants the die, and a second later the director's waits are cleared. Events,
 * animator triggers and the director's state serve as evidence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "LevelFixture.h"
#include "Scripts/Dice.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/Enemy01RemoveGun.h"

using Velnor::Zandor::Dice;
using Strings = std::vector<std::string>;

namespace {

// Adds two views of what is on screen to the shared fixture, which has already built and started
// the level.
class LevelTest : public Testing::LevelTest {
protected:
    // The overlay reference is empty until one has been created and again after it is destroyed,
    // so it is tested before use.
    bool OverlayShown() const { return Overlay() && Overlay()->sceneObject().ActiveSelf(); }
    bool AreaShown() const { return AnimatorOf(*dice.area).GetBool("Active"); }
};

}  // namespace

// One die needs two taps: the first takes it from Ready to Rolled, the second from Rolled to
// Charged. Neither pauses the director.
TEST_F(LevelTest, ATapOnADieSelectsItAndATapElsewhereDoesNothing) {
    director->_ShowDice();
    TapAt(Nowhere());
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Ready);
    TapAt(ScreenOf(*dice.knife));
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Rolled);
    TapAt(ScreenOf(*dice.knife));
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Charged);
    EXPECT_FALSE(director->IsPaused());
}

TEST_F(LevelTest, WithAChargedDieATapAnywhereUsesItInsteadOfSelectingTheDieUnderTheFinger) {
    // Count returns a reference, so this variable follows events raised later. It is taken before
    // the taps so that none is missed.
    const int& used = Count<Velnor::Events::DiceUsed>();
    // Puts the pistol die on screen, giving the tap below a second die that it could wrongly
    // select.
    dice.area->ReceivePistolDice();
    ChargeKnife();
    ASSERT_EQ(dice.pistol->CurrentState(), Dice::State::Ready);

    TapAt(ScreenOf(*dice.pistol));
    EXPECT_EQ(used, 1);
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Used);
    EXPECT_EQ(dice.pistol->CurrentState(), Dice::State::Ready) << "the die under the finger is not selected";
    EXPECT_EQ(director->TimelineIndex(), 1) << "a playing director moves on to its next timeline";
}

// The counterpart of the playing case above: when the director is held, using the die only
// releases it, and the index stays at 0 instead of moving to 1.
TEST_F(LevelTest, UsingTheChargedDieResumesAHeldDirectorOnItsTimeline) {
    ChargeKnife();
    director->_ShowDice();  // the dice are on screen already: this one holds the timeline
    ASSERT_TRUE(director->IsPaused());
    TapAt(Nowhere());
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Used);
    EXPECT_FALSE(director->IsPaused());
    EXPECT_EQ(director->TimelineIndex(), 0);
}

// Each tap does one thing. The first, though it lands on the charged die, only ends the wait; the
// second uses the die.
TEST_F(LevelTest, ATapWaitIsResumedBeforeAChargedDieIsUsed) {
    ChargeKnife();
    director->_WaitForTap();
    TapAt(ScreenOf(*dice.knife));
    EXPECT_FALSE(director->WaitingForTap());
    EXPECT_FALSE(director->IsPaused());
    EXPECT_TRUE(dice.area->HasChargedDice());
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Charged);

    TapAt(ScreenOf(*dice.knife));
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Used);
}

TEST_F(LevelTest, WaitingForLootAndForATapAtOnceATapStartsTheLootAndItsEndClearsBoth) {
    director->_WaitForTap();
    director->_WaitForLoot();
    TapAt(Nowhere());
    EXPECT_TRUE(level->IsLooting());
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(director->WaitingForTap()) << "the tap went to the loot, not to the tap wait";

    Claim();
    // This frame finds the overlay closed and begins the one-second wait, so the director still
    // reports the loot.
    Run(1);
    EXPECT_TRUE(director->WaitingForLoot());
    // 61 frames are enough to outlast that second.
    Run(61);
    EXPECT_FALSE(level->IsLooting());
    EXPECT_FALSE(director->WaitingForLoot());
    EXPECT_FALSE(director->WaitingForTap());
    EXPECT_FALSE(director->IsPaused());
}

TEST_F(LevelTest, TapsDuringTheLootSequenceDoNothing) {
    const int& gunRemoved = Count<Velnor::Events::Enemy01RemoveGun>();
    ChargeKnife();
    director->_WaitForLoot();
    // Two fingers in one frame: the first starts the sequence, the second already finds it running.
    script.Tap(runtime.FrameCount() + 1, Nowhere(), 1, 0);
    // This finger lands on the charged knife die, so it would use the die if the running sequence
    // did not block it.
    script.Tap(runtime.FrameCount() + 1, ScreenOf(*dice.knife), 1, 1);
    Run(2);
    ASSERT_TRUE(level->IsLooting());
    // The event is raised as the sequence starts, so a count of 1 also shows that the second
    // finger did not start another one.
    EXPECT_EQ(gunRemoved, 1);

    TapAt(Nowhere());  // while the overlay is up
    Claim();
    Run(1);
    TapAt(Nowhere());  // during the second of waiting
    EXPECT_TRUE(level->IsLooting());
    EXPECT_EQ(gunRemoved, 1);
    EXPECT_TRUE(dice.area->HasChargedDice());
    EXPECT_EQ(dice.knife->CurrentState(), Dice::State::Charged);
    EXPECT_TRUE(director->WaitingForLoot());
}

TEST_F(LevelTest, TheClaimedDieEntersWhenTheOverlayClosesAndTheLevelResumesASecondLater) {
    director->_ShowDice();
    director->_WaitForLoot();
    TapAt(Nowhere());
    Run(3);
    EXPECT_FALSE(dice.pistol->sceneObject().ActiveSelf()) << "nothing is granted while the overlay is up";

    Claim();
    EXPECT_FALSE(dice.pistol->sceneObject().ActiveSelf());
    Run(1);
    EXPECT_TRUE(dice.pistol->sceneObject().ActiveSelf()) << "the first frame that finds the overlay closed";
    EXPECT_EQ(TakeTriggers(AnimatorOf(*dice.pistol)), Strings{"EnterLeft"});
    // The second is measured from the frame in which the die enters, not from the click.
    const double entered = runtime.GameTime();

    // Steps frame by frame to find the exact end. The ASSERT_LT stops the loop if the level is
    // still looting after a full second, so a sequence that never ends fails instead of hanging.
    while (level->IsLooting()) {
        EXPECT_TRUE(director->WaitingForLoot());
        EXPECT_TRUE(AreaShown());
        ASSERT_LT(runtime.GameTime() - entered, 1.0);
        Run(1);
    }
    EXPECT_GE(runtime.GameTime() - entered, 1.0);
    EXPECT_FALSE(director->IsPaused());
    EXPECT_FALSE(director->WaitingForLoot());
    EXPECT_FALSE(AreaShown());
    EXPECT_FALSE(dice.area->IsActive());
}

TEST_F(LevelTest, TheFirstLootGrantsThePistolAndTakesTheGunLaterOnesTheRifle) {
    struct Case {
        const char* name;
        bool pistolHat, rifleHat;
        int gunEvents;  // in total, after this loot point
        Strings pistolTriggers, rifleTriggers;
    };
    // The gun count is a running total and stays at 1, because only the first loot point takes the
    // gun. The third point shows neither hat, yet the rifle die still plays its entrance again.
    const Case cases[] = {
        {"first loot point", true, false, 1, {"EnterLeft"}, {}},
        {"second loot point", false, true, 1, {}, {"EnterRight"}},
        {"third loot point", false, false, 1, {}, {"EnterRight"}},
    };
    const int& gunRemoved = Count<Velnor::Events::Enemy01RemoveGun>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->_WaitForLoot();
        TapAt(Nowhere());
        ASSERT_TRUE(OverlayShown());
        EXPECT_EQ(Overlay()->pistolHat->ActiveSelf(), c.pistolHat);
        EXPECT_EQ(Overlay()->rifleHat->ActiveSelf(), c.rifleHat);
        EXPECT_EQ(gunRemoved, c.gunEvents);
        Claim();
        Run(2);
        // Triggers are taken rather than just read, so the entrance of one round does not show up
        // in the next; the empty pistol lists rely on this.
        EXPECT_EQ(TakeTriggers(AnimatorOf(*dice.pistol)), c.pistolTriggers);
        EXPECT_EQ(TakeTriggers(AnimatorOf(*dice.rifle)), c.rifleTriggers);
        Run(61);
        ASSERT_FALSE(level->IsLooting());
    }
    EXPECT_TRUE(dice.pistol->sceneObject().ActiveSelf());
    EXPECT_TRUE(dice.rifle->sceneObject().ActiveSelf());
    EXPECT_EQ(ui->GetOverlay<Velnor::Zandor::Ui::LootOverlay>(), Overlay()) << "one overlay, reused";
}

TEST_F(LevelTest, ClaimingWithAButtonPressClosesTheOverlayWithoutTappingTheLevel) {
    director->_WaitForTap();
    director->_WaitForLoot();
    TapAt(Nowhere());
    ASSERT_TRUE(OverlayShown());
    Run(1);  // the overlay's first frame: it listens to its buttons from here on
    // The right button is pressed, yet the first loot still grants the pistol: the side does not
    // choose the die.
    TapAt(MiddleOf(*Overlay()->claimRight));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(director->WaitingForTap()) << "the button took the press; the level saw no tap";
    EXPECT_TRUE(dice.pistol->sceneObject().ActiveSelf());
}

// Covers two ways of having no overlay: destroyed while the level waits for it, and absent when
// the next loot starts. Neither may leave the level stuck in its sequence.
TEST_F(LevelTest, WithoutALootOverlayToWaitForTheLootIsGrantedAtOnce) {
    director->_WaitForLoot();
    TapAt(Nowhere());
    ASSERT_TRUE(Overlay());
    Engine::DestroyImmediate(Overlay()->sceneObject());
    Run(1);
    EXPECT_TRUE(dice.pistol->sceneObject().ActiveSelf()) << "a destroyed overlay counts as closed";
    Run(61);
    ASSERT_FALSE(level->IsLooting());

    director->_WaitForLoot();
    // Capturing starts only now, so the list holds nothing from the first half and must consist of
    // this one error.
    Engine::Log::Capture log;
    TapAt(Nowhere());
    EXPECT_EQ(log.Errors(), Strings{"Panel of type Velnor::Zandor::Ui::LootOverlay does not exist in list"});
    Run(1);
    // The pistol was granted in the first half, so this second loot gives the rifle even though no
    // overlay could be shown.
    EXPECT_TRUE(dice.rifle->sceneObject().ActiveSelf());
    Run(61);
    EXPECT_FALSE(level->IsLooting());
    EXPECT_FALSE(director->WaitingForLoot());
}
