/*
 * Exercises the dice area through whole rounds: a TimelineShowDice event on the CentralBus shows
 * it and readies the active dice, taps roll and then charge a die, UseChargedDice spends the
 * charge and raises DiceUsed, and HideDice ends the round. Results are read from each die's state
 * and from the animator triggers, which TakeTriggers hands over and clears, so a check sees what
 * was set since the last one. Several tests chain rounds, because showing a hidden area is what
 * readies the dice again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Input/Finger.h"
#include "GameFixture.h"
#include "Scripts/DiceArea.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Zandor::Dice;
using Strings = std::vector<std::string>;
using Velnor::Base::CentralBus;
namespace Events = Velnor::Events;

namespace {

// A dice area after its first frame, with a record of what happened to the dice at each DiceUsed.
class DiceAreaTest : public Testing::GameTest {
protected:
    DiceAreaTest() : parts(MakeDiceArea()), area(*parts.area), knife(*parts.knife) {
        // The first frame runs before the triggers are dropped, so each test begins with none
        // pending on the three dice.
        Run(1);
        for (Dice* dice : {parts.knife, parts.pistol, parts.rifle})
            TakeTriggers(AnimatorOf(*dice));
        // The state is taken inside the listener, as the use itself changes it. An entry is added
        // for each DiceUsed, whichever die was used.
        CentralBus::Subscribe<Events::DiceUsed>(
            [this](Events::DiceUsed&) { knifeStatesAtUse.push_back(knife.CurrentState()); }, 0);
    }

    void ShowDice() { CentralBus::Raise(Events::TimelineShowDice{}); }
    bool AreaActiveParameter() { return AnimatorOf(area).GetBool("Active"); }
    // Rolls and charges the die, then forgets the triggers that set.
    void Charge(Dice& dice) {
        // On a readied die the first tap rolls and the second charges.
        Tap(dice);
        Tap(dice);
        TakeTriggers(AnimatorOf(dice));
    }

    // Must stay ahead of area and knife, which are bound to what its pointers name while the
    // members are built in order.
    Area parts;
    Velnor::Zandor::DiceArea& area;
    Dice& knife;
    std::vector<Dice::State> knifeStatesAtUse;
};

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions q and -q are the same rotation, so a dot product of 1 or -1 counts as
    // equal. Rotations a quarter turn apart give about 0.707, which is 0.293 off and fails.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-5f;
}

}  // namespace

TEST_F(DiceAreaTest, AtLevelStartOnlyTheKnifeDieIsActiveAndTheAreaIsHidden) {
    EXPECT_TRUE(knife.sceneObject().ActiveSelf());
    EXPECT_FALSE(parts.pistol->sceneObject().ActiveSelf());
    EXPECT_FALSE(parts.rifle->sceneObject().ActiveSelf());
    EXPECT_FALSE(AreaActiveParameter());
    EXPECT_FALSE(area.IsActive());
    EXPECT_FALSE(area.HasChargedDice());
    EXPECT_EQ(area.KnifeUses(), 0);
}

TEST_F(DiceAreaTest, ShowingReadiesEveryActiveDieOnceUntilTheAreaIsHidden) {
    ShowDice();
    EXPECT_TRUE(area.IsActive());
    EXPECT_TRUE(AreaActiveParameter());
    EXPECT_EQ(TakeTriggers(AnimatorOf(knife)), Strings{"Ready"});
    EXPECT_TRUE(knife.rollTxt->ActiveSelf());
    EXPECT_TRUE(TakeTriggers(AnimatorOf(*parts.pistol)).empty()) << "a die not yet received is skipped";

    Tap(knife);
    TakeTriggers(AnimatorOf(knife));
    // The second event arrives with the area still shown; readying again would throw away the
    // roll.
    ShowDice();
    EXPECT_EQ(knife.CurrentState(), Dice::State::Rolled) << "dice already on screen are not readied again";
    EXPECT_TRUE(TakeTriggers(AnimatorOf(knife)).empty());
    EXPECT_TRUE(area.IsActive());

    area.HideDice();
    EXPECT_FALSE(area.IsActive());
    EXPECT_FALSE(AreaActiveParameter());
    EXPECT_EQ(knife.CurrentState(), Dice::State::Rolled) << "hiding keeps the states";
    ShowDice();
    EXPECT_EQ(knife.CurrentState(), Dice::State::Ready);
    EXPECT_EQ(TakeTriggers(AnimatorOf(knife)), Strings{"Ready"});
}

TEST_F(DiceAreaTest, HidingKeepsTheChargedDieForTheNextUse) {
    ShowDice();
    Charge(knife);
    area.HideDice();
    EXPECT_TRUE(area.HasChargedDice());
    EXPECT_EQ(knife.CurrentState(), Dice::State::Charged);
    area.UseChargedDice();
    EXPECT_EQ(knifeStatesAtUse.size(), 1u);
    EXPECT_EQ(TakeTriggers(AnimatorOf(knife)), Strings{"Use"});
}

TEST_F(DiceAreaTest, OnlyAUsedDieIsTurnedBeforeItIsReadiedAgain) {
    struct Case {
        const char* name;
        int taps;
        bool use;
        bool turned;
    };
    // Taps decide the state reached before hiding: none leaves the die ready, one rolls it, two
    // charge it.
    const Case cases[] = {
        {"ready", 0, false, false},
        {"rolled", 1, false, false},
        {"charged", 2, false, false},
        {"used", 2, true, true},
    };
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The pistol die, which never leaves however often it is used.
    Dice& dice = *parts.pistol;
    area.ReceivePistolDice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDice();
        for (int i = 0; i < c.taps; ++i)
            Tap(dice);
        if (c.use)
            area.UseChargedDice();
        area.HideDice();
        // Read after hiding and right before the show under test, so turns left from earlier
        // rounds are already in it. The expected turn is multiplied on the right, which makes it a
        // turn about the model's own y axis.
        const glm::quat before = dice.model->LocalRotation();
        ShowDice();
        EXPECT_TRUE(SameRotation(dice.model->LocalRotation(), c.turned ? before * quarter : before));
        EXPECT_EQ(dice.CurrentState(), Dice::State::Ready);
        area.UseChargedDice();  // the area remembers a charge across hiding; spend it
        area.HideDice();
    }
}

TEST_F(DiceAreaTest, TheKnifeIsUsedOnceThenLeavesOnItsSecondUseAfterDiceUsedIsRaised) {
    ShowDice();
    Charge(knife);
    ASSERT_TRUE(area.HasChargedDice());
    area.UseChargedDice();
    EXPECT_EQ(TakeTriggers(AnimatorOf(knife)), Strings{"Use"});
    EXPECT_EQ(area.KnifeUses(), 1);
    EXPECT_FALSE(area.HasChargedDice());

    // The hide and show bring the used knife back to Ready for its second charge.
    area.HideDice();
    ShowDice();
    TakeTriggers(AnimatorOf(knife));
    Charge(knife);
    area.UseChargedDice();
    EXPECT_EQ(TakeTriggers(AnimatorOf(knife)), Strings{"Exit"});
    EXPECT_EQ(area.KnifeUses(), 2);
    EXPECT_EQ(knifeStatesAtUse, (std::vector<Dice::State>{Dice::State::Charged, Dice::State::Charged}))
        << "DiceUsed reaches its listeners before the die is used";

    Run(30);
    EXPECT_FALSE(knife.sceneObject().ActiveSelf());
    area.HideDice();
    ShowDice();
    EXPECT_TRUE(TakeTriggers(AnimatorOf(knife)).empty()) << "a die gone after Exit is never readied again";
}

TEST_F(DiceAreaTest, UsingWithNothingChargedRaisesNothingAndChangesNothing) {
    ShowDice();
    // One tap leaves the die rolled, which is short of charged, so there is nothing to use.
    Tap(knife);
    TakeTriggers(AnimatorOf(knife));
    area.UseChargedDice();
    EXPECT_TRUE(knifeStatesAtUse.empty());
    EXPECT_TRUE(TakeTriggers(AnimatorOf(knife)).empty());
    EXPECT_EQ(knife.CurrentState(), Dice::State::Rolled);
    EXPECT_EQ(area.KnifeUses(), 0);
}

TEST_F(DiceAreaTest, ReceivedDiceEnterFromTheirSidesAndAreReadiedAtTheNextShow) {
    Dice& pistol = *parts.pistol;
    Dice& rifle = *parts.rifle;
    ShowDice();
    // Received while the area is already shown, the die enters with its roll text off; it is
    // readied with the others at the next show.
    area.ReceivePistolDice();
    EXPECT_TRUE(pistol.sceneObject().ActiveSelf());
    EXPECT_EQ(TakeTriggers(AnimatorOf(pistol)), Strings{"EnterLeft"});
    EXPECT_FALSE(pistol.rollTxt->ActiveSelf());
    area.ReceiveRifleDice();
    EXPECT_TRUE(rifle.sceneObject().ActiveSelf());
    EXPECT_EQ(TakeTriggers(AnimatorOf(rifle)), Strings{"EnterRight"});

    area.HideDice();
    ShowDice();
    for (Dice* dice : {&knife, &pistol, &rifle}) {
        SCOPED_TRACE(dice->sceneObject().Name());
        EXPECT_EQ(TakeTriggers(AnimatorOf(*dice)), Strings{"Ready"});
        EXPECT_TRUE(dice->rollTxt->ActiveSelf());
    }
}

TEST_F(DiceAreaTest, TheDieChargedLastIsTheOneUsedAndOnlyTheKnifeCountsItsUses) {
    area.ReceivePistolDice();
    ShowDice();
    Dice& pistol = *parts.pistol;
    Charge(knife);
    Charge(pistol);

    // Both dice are charged, yet one call uses one die, the pistol charged last; the knife keeps
    // its charge and its count stays 0.
    area.UseChargedDice();
    EXPECT_EQ(pistol.CurrentState(), Dice::State::Used);
    EXPECT_EQ(TakeTriggers(AnimatorOf(pistol)), Strings{"Use"});
    EXPECT_EQ(knife.CurrentState(), Dice::State::Charged);
    EXPECT_EQ(area.KnifeUses(), 0);

    // Three more uses bring the pistol to four, twice the number at which the knife leaves.
    for (int round = 0; round < 3; ++round) {
        area.HideDice();
        ShowDice();
        Charge(pistol);
        area.UseChargedDice();
        EXPECT_EQ(TakeTriggers(AnimatorOf(pistol)), Strings{"Use"}) << "the pistol never leaves";
    }
}

TEST_F(DiceAreaTest, SelectDiceTapsTheDieUnderTheFinger) {
    Engine::SceneObject& eye = runtime.CreateObject("Camera");
    eye.transform().SetPosition({0, 0, -10});
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetMain(true);
    ShowDice();
    Run(1);  // the colliders enter the physics world

    // The finger is placed on the die's own projection, so the tap has to find the die through the
    // camera and the physics world instead of being handed it.
    const glm::vec3 onScreen = camera.WorldToScreenPoint(knife.transform().Position());
    area.SelectDice(Engine::Finger(0, {onScreen.x, onScreen.y}));
    EXPECT_EQ(knife.CurrentState(), Dice::State::Rolled);
    area.SelectDice(Engine::Finger(0, {5, 5}));
    EXPECT_EQ(knife.CurrentState(), Dice::State::Rolled) << "a tap beside the dice does nothing";
    area.SelectDice(Engine::Finger(0, {onScreen.x, onScreen.y}));
    EXPECT_EQ(knife.CurrentState(), Dice::State::Charged) << "the same die tapped again is selected again";
    EXPECT_TRUE(area.HasChargedDice());
}

TEST_F(DiceAreaTest, ADestroyedAreaNoLongerListens) {
    Engine::DestroyImmediate(area);
    // Capturing starts once the area is gone, so the log covers just the event and taps that
    // follow. The dice still roll and charge by themselves with no area behind them.
    Engine::Log::Capture log;
    ShowDice();
    EXPECT_TRUE(TakeTriggers(AnimatorOf(knife)).empty());
    Tap(knife);
    Tap(knife);
    EXPECT_EQ(knife.CurrentState(), Dice::State::Charged);
    EXPECT_TRUE(log.Entries().empty());
}
