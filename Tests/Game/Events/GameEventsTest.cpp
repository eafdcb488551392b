/*
 * Checks that the game's events pass over the central bus to listeners of their own type, in order
 * and with their fields intact. Listeners append a name or copy a field as they are called, and
 * the tests compare the result straight after raising, because delivery is finished when Raise
 * returns. No game object takes part, just a runtime and the bus.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/ObjectTable.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

using Bus = Velnor::Base::CentralBus;
namespace Events = Velnor::Events;

class GameEvents : public testing::Test {
protected:
    // Runs once before the first test, and so before any fixture constructs its Runtime, which
    // needs the layer registered by then.
    static void SetUpTestSuite() { Velnor::Base::RegisterLayer(); }

    // Subscribes a listener that records the event's name for each delivery.
    template <class TEvent>
    void Record(const char* name) {
        Bus::Subscribe<TEvent>([this, name](TEvent&) { calls.push_back(name); }, 0);
    }

    Engine::Runtime runtime;
    std::vector<std::string> calls;
};

TEST_F(GameEvents, EveryEventTravelsOnTheBusToItsOwnListeners) {
    Record<Events::TimelineShowDice>("TimelineShowDice");
    Record<Events::TimelineWaitForTap>("TimelineWaitForTap");
    Record<Events::TimelineWaitForLoot>("TimelineWaitForLoot");
    Record<Events::Enemy01ShowOutline>("Enemy01ShowOutline");
    Record<Events::Enemy01RemoveGun>("Enemy01RemoveGun");
    Record<Events::DiceCharged>("DiceCharged");
    Record<Events::DiceUsed>("DiceUsed");

    Bus::Raise(Events::TimelineShowDice{});
    Bus::Raise(Events::TimelineWaitForTap{});
    Bus::Raise(Events::TimelineWaitForLoot(0));
    Bus::Raise(Events::Enemy01ShowOutline{});
    Bus::Raise(Events::Enemy01RemoveGun{});
    Bus::Raise(Events::DiceCharged(nullptr));
    Bus::Raise(Events::DiceUsed{});

    // Comparing the whole list catches a missing delivery, a double one and one that went to
    // another type's listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"TimelineShowDice", "TimelineWaitForTap",
                                               "TimelineWaitForLoot", "Enemy01ShowOutline",
                                               "Enemy01RemoveGun", "DiceCharged", "DiceUsed"}));
}

TEST_F(GameEvents, EventWithoutFieldsRaisedTwiceReachesItsListenersTwice) {
    Record<Events::DiceUsed>("first");
    Record<Events::DiceUsed>("second");

    Bus::Raise(Events::DiceUsed{});
    Bus::Raise(Events::DiceUsed{});

    // Both listeners are called for the first raise before the second begins, and with equal order
    // values they run as they were subscribed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST_F(GameEvents, EventsCarryTheirFields) {
    // Optionals tell a listener that was not called from one that received a zero or a none
    // reference; the expected dice id is itself the default value, so a plain variable would pass
    // without any delivery.
    std::optional<int> lootIndex;
    std::optional<Engine::ObjectId> dice;
    Bus::Subscribe<Events::TimelineWaitForLoot>(
        [&](Events::TimelineWaitForLoot& e) { lootIndex = e.lootIndex; }, 0);
    Bus::Subscribe<Events::DiceCharged>([&](Events::DiceCharged& e) { dice = e.dice.Id(); }, 0);

    Bus::Raise(Events::TimelineWaitForLoot(2));
    // Dice is only declared here, so a none reference travels and is compared by id.
    Bus::Raise(Events::DiceCharged(nullptr));

    EXPECT_EQ(lootIndex, 2);
    EXPECT_EQ(dice, Engine::ObjectId{});
}

}  // namespace
