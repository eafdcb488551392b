#include <gtest/gtest.h>

#include "Engine/Core/Objects.h"
#include "Engine/Input/Selectable.h"
#include "GameFixture.h"
#include "Scripts/DiceGate.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Base::CentralBus;
using Velnor::Zandor::Dice;
using Velnor::Zandor::DiceGate;
namespace Events = Velnor::Events;

namespace {

class DiceGateTest : public Testing::GameTest {
protected:
    DiceGateTest() : made(MakeDiceArea()), gate(made.area->sceneObject().AddComponent<DiceGate>()) {}

    // Whether each die, received or not, would answer a tap that finds it.
    std::vector<bool> Answering() const {
        std::vector<bool> answering;
        for (const Dice* dice : {made.knife, made.pistol, made.rifle})
            answering.push_back(dice->GetComponent<Engine::Selectable>()->Enabled());
        return answering;
    }

    Area made;
    DiceGate& gate;
};

}  // namespace

TEST_F(DiceGateTest, TheDiceAnswerTapsOnlyFromACallForThemUntilADieIsUsed) {
    Run(1);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(Answering(), (std::vector<bool>{false, false, false}));

    CentralBus::Raise(Events::TimelineShowDice{});
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_TRUE(made.area->IsActive());
    EXPECT_EQ(Answering(), (std::vector<bool>{true, true, true})) << "dice not yet received included";

    CentralBus::Raise(Events::DiceUsed{});
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(Answering(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(made.area->IsActive()) << "the dice went down with the use";

    CentralBus::Raise(Events::TimelineShowDice{});
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_TRUE(made.area->IsActive());
}

TEST_F(DiceGateTest, AReadyDieLeftUpAfterAUseCannotBeCharged) {
    Run(1);
    int& charged = Count<Events::DiceCharged>();
    CentralBus::Raise(Events::TimelineShowDice{});
    Tap(*made.knife);
    Tap(*made.knife);
    made.area->UseChargedDice();
    ASSERT_EQ(charged, 1);

    // A tap reaches a die only through the dice area's screen selector, which skips a disabled selectable.
    EXPECT_FALSE(made.pistol->GetComponent<Engine::Selectable>()->Enabled());
    EXPECT_FALSE(made.area->HasChargedDice());
}

// As a level built again: the area's dice, the gate's selectables and the dice's own lists take the storage
// the destroyed copy left.
TEST_F(DiceGateTest, AnAreaAndGateMadeAgainAfterOnesWereDestroyedAllocateNothing) {
    auto make = [&] {
        Engine::SceneObject& object = MakeDiceArea().area->sceneObject();
        object.AddComponent<DiceGate>();
        return &object;
    };
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(*make());
        Run(1);
    }
    const Testing::AllocationCounter counter;
    make();
    EXPECT_EQ(counter.Count(), 0u);
}
