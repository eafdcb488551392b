/*
 * Drives a single die through its cycle from ready to rolled to charged to used, and checks the
 * state, the animator triggers, the hint label and the DiceCharged events on the way. Taps go in
 * through the die's selectable, and a charge comes back over the central bus to a recording
 * listener. Triggers stay set until they are read, because the test controller has no states to
 * consume them, so the tests empty them with TakeTriggers before a step they want to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Random.h"
#include "GameFixture.h"
#include "Scripts/Dice.h"
#include "Scripts/Events/DiceCharged.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Zandor::Dice;
using Strings = std::vector<std::string>;

namespace {

class DiceTest : public Testing::GameTest {
protected:
    // Records every DiceCharged, by the die it carries.
    void RecordCharges() {
        // Delivery happens inside the raising call, so a test can read the list right after a tap,
        // without running a frame.
        Velnor::Base::CentralBus::Subscribe<Velnor::Events::DiceCharged>(
            [this](Velnor::Events::DiceCharged& e) { charged.push_back(e.dice); }, 0);
    }

    std::vector<Engine::Ref<Dice>> charged;
};

// Answers every integer draw with a fixed value and notes the range asked for.
class FixedGenerator : public Engine::Random::Generator {
public:
    explicit FixedGenerator(std::int32_t answer) : answer(answer) {}
    float Value() override { return 0.0f; }
    float Range(float min, float) override { return min; }
    std::int32_t Range(std::int32_t min, std::int32_t max) override {
        // The range is noted before the callback runs and the answer goes out last, so onDraw sees
        // the animator as it was when the die asked for its number.
        ranges.emplace_back(min, max);
        if (onDraw)
            onDraw();
        return answer;
    }

    std::int32_t answer;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    std::function<void()> onDraw;
};

// A quaternion and its negation are the same rotation, hence the inner abs. The dot product is the
// cosine of half the angle between the two, so 1e-5 lets through a difference of about half a
// degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-5f;
}

}  // namespace

TEST_F(DiceTest, FirstTapRollsSecondChargesAndRaisesOneEventWithThisDieThirdDoesNothing) {
    RecordCharges();
    Engine::Log::Capture log;
    Dice& dice = MakeDice("Knife");
    Engine::Animator& animator = AnimatorOf(dice);
    dice.SetReady();
    TakeTriggers(animator);
    // MakeDice creates the hint inactive, so finding it up here means the die's own code raised
    // it.
    ASSERT_TRUE(dice.rollTxt->ActiveSelf());

    Tap(dice);
    EXPECT_EQ(dice.CurrentState(), Dice::State::Rolled);
    EXPECT_EQ(TakeTriggers(animator), Strings{"Roll"});
    const std::int32_t rollType = animator.GetInteger("RollType");
    // The real generator is in use here, so either value is right; the exact draw is pinned down
    // by the test with a fixed generator.
    EXPECT_TRUE(rollType == 0 || rollType == 1) << rollType;
    EXPECT_FALSE(dice.rollTxt->ActiveSelf());
    EXPECT_TRUE(charged.empty());

    Tap(dice);
    EXPECT_EQ(dice.CurrentState(), Dice::State::Charged);
    EXPECT_EQ(TakeTriggers(animator), Strings{"Charge"});
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0].Get(), &dice) << "the event carries the very die that was tapped";

    Tap(dice);
    EXPECT_EQ(dice.CurrentState(), Dice::State::Charged);
    EXPECT_TRUE(TakeTriggers(animator).empty());
    EXPECT_EQ(charged.size(), 1u);
    EXPECT_TRUE(log.Entries().empty()) << "every parameter the die sets exists";
}

TEST_F(DiceTest, RollTypeIsDrawnFromTheGlobalGeneratorOverZeroToTwoBeforeTheRollTrigger) {
    Dice& dice = MakeDice("Knife");
    Engine::Animator& animator = AnimatorOf(dice);
    // Drawing 1 first means the second pass has to overwrite it with 0, so a parameter left
    // untouched cannot pass for a drawn 0.
    for (const std::int32_t answer : {1, 0}) {
        SCOPED_TRACE(answer);
        FixedGenerator generator(answer);
        // Starts true so that the test also fails if the callback is not reached at all.
        bool rollSetAtDraw = true;
        generator.onDraw = [&] { rollSetAtDraw = animator.GetTrigger("Roll"); };
        Engine::Random::SetGenerator(&generator);
        // The pass before left the die rolled; without a new start this tap would charge it
        // instead of drawing again.
        dice.SetReady();
        TakeTriggers(animator);
        Tap(dice);
        // The generator is a local of this pass, so the global pointer to it must be cleared
        // before the scope ends.
        Engine::Random::SetGenerator(nullptr);

        EXPECT_EQ(generator.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}}));
        EXPECT_FALSE(rollSetAtDraw);
        EXPECT_EQ(animator.GetInteger("RollType"), answer);
        EXPECT_EQ(TakeTriggers(animator), Strings{"Roll"});
    }
}

TEST_F(DiceTest, TapOnAUsedDieDoesNothing) {
    RecordCharges();
    Dice& dice = MakeDice("Knife");
    Engine::Animator& animator = AnimatorOf(dice);
    // One tap leaves the die rolled, so it is used without having been charged and the list of
    // charges must still be empty at the end.
    Tap(dice);
    dice.Use();
    EXPECT_TRUE(dice.HasBeenUsed());
    TakeTriggers(animator);

    Tap(dice);
    Tap(dice);
    EXPECT_EQ(dice.CurrentState(), Dice::State::Used);
    EXPECT_TRUE(TakeTriggers(animator).empty());
    EXPECT_TRUE(charged.empty());
}

TEST_F(DiceTest, SetReadyStartsTheCycleAgainAndShowsTheHint) {
    RecordCharges();
    Dice& dice = MakeDice("Knife");
    Engine::Animator& animator = AnimatorOf(dice);
    Tap(dice);
    Tap(dice);
    dice.Use();
    TakeTriggers(animator);

    dice.SetReady();
    EXPECT_EQ(dice.CurrentState(), Dice::State::Ready);
    EXPECT_FALSE(dice.HasBeenUsed());
    EXPECT_EQ(TakeTriggers(animator), Strings{"Ready"});
    EXPECT_TRUE(dice.rollTxt->ActiveSelf());
    Tap(dice);
    Tap(dice);
    // Two full cycles, one charge from each.
    EXPECT_EQ(charged.size(), 2u);
}

TEST_F(DiceTest, ExitUsesTheDieAndDeactivatesItAfterFourTenthsOfASecond) {
    Dice& dice = MakeDice("Knife");
    Engine::Animator& animator = AnimatorOf(dice);
    Tap(dice);
    Tap(dice);
    TakeTriggers(animator);

    dice.Exit();
    EXPECT_EQ(dice.CurrentState(), Dice::State::Used);
    EXPECT_EQ(TakeTriggers(animator), Strings{"Exit"});
    // Frame lengths that add up exactly, so that 0.39 s and 0.4 s are met on the dot.
    for (const float frame : {0.25f, 0.125f, 0.015625f}) {
        runtime.Tick(frame);
        EXPECT_TRUE(dice.sceneObject().ActiveSelf()) << runtime.GameTime();
    }
    // The frames so far add up to 0.25 + 0.125 + 0.015625 = 0.390625 s, so this one of about 0.009
    // s reaches 0.4 s.
    runtime.Tick(0.4f - 0.390625f);
    EXPECT_FALSE(dice.sceneObject().ActiveSelf()) << runtime.GameTime();
}

TEST_F(DiceTest, PlayEnterSetsItsSideAndHidesTheHintWithoutTouchingTheState) {
    struct Case {
        bool left;
        const char* trigger;
    };
    for (const Case& c : {Case{true, "EnterLeft"}, Case{false, "EnterRight"}}) {
        SCOPED_TRACE(c.trigger);
        Dice& dice = MakeDice(c.trigger);
        Engine::Animator& animator = AnimatorOf(dice);
        Tap(dice);
        Tap(dice);
        // The first tap hid the hint; it is put back up so that PlayEnter has something to hide.
        dice.rollTxt->SetActive(true);
        TakeTriggers(animator);

        dice.PlayEnter(c.left);
        EXPECT_EQ(TakeTriggers(animator), Strings{c.trigger});
        EXPECT_FALSE(dice.rollTxt->ActiveSelf());
        EXPECT_EQ(dice.CurrentState(), Dice::State::Charged);
    }
}

TEST_F(DiceTest, RotateTurnsTheModelAQuarterAboutItsOwnUpAxis) {
    Dice& dice = MakeDice("Knife");
    // The tilted start makes the order of multiplication matter. From no rotation, or one about
    // the y axis, start * quarter and quarter * start would be equal and the test could not tell
    // them apart.
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 0, 1)));
    dice.model->SetLocalRotation(start);

    dice.Rotate();
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_TRUE(SameRotation(dice.model->LocalRotation(), start * quarter))
        << "the turn is applied on the right, about the model's local up";
    EXPECT_FALSE(SameRotation(dice.model->LocalRotation(), quarter * start));

    dice.Rotate();
    dice.Rotate();
    dice.Rotate();
    // Four quarter turns multiply out to the negated start quaternion, which SameRotation accepts
    // as the same rotation.
    EXPECT_TRUE(SameRotation(dice.model->LocalRotation(), start));
}

TEST_F(DiceTest, ADestroyedDieIsNoLongerCalledByItsSelectable) {
    RecordCharges();
    Dice& dice = MakeDice("Knife");
    Engine::Selectable& selectable = *dice.GetComponent<Engine::Selectable>();
    // This removes the die component and leaves its object, so the selectable beside it can still
    // be selected. Two selections would have rolled and charged a living die.
    Engine::DestroyImmediate(dice);

    Engine::Log::Capture log;
    selectable.Select();
    selectable.Select();
    EXPECT_TRUE(charged.empty());
    EXPECT_TRUE(log.Entries().empty());
}
