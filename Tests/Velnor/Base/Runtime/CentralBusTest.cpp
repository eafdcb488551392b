/*
 * Pins down how CentralBus delivers events: listener order, queuing of events raised during a
 * delivery, changes to the listener list in mid-delivery, failing listeners, lifetimes and
 * allocations. The bus is reached through static calls and is tied to the current Runtime, so the
 * fixture makes a Runtime for each test, and some tests end it to see the bus close. Listeners
 * append to a log, and comparing the whole log checks both the order and the number of calls.
 * Tests that count allocations first do similar work uncounted, so that storage has already grown.
 */
#include "Velnor/Base/CentralBus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/IEvent.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

using Bus = Velnor::Base::CentralBus;

struct Ping : Velnor::Base::IEvent {
    int value = 0;
};
struct Pong : Velnor::Base::IEvent {};
struct Never : Velnor::Base::IEvent {};
struct Node : Velnor::Base::IEvent {
    int id = 0;
};

Ping MakePing(int value) {
    Ping ping;
    ping.value = value;
    return ping;
}

// A listener with a name that records each call in a shared log; bound by member function, so two
// delegates of the same listener are equal.
struct Named {
    std::string name;
    std::vector<std::string>* calls;
    void OnPing(Ping&) { calls->push_back(name); }
};

// The delegate is bound to this very object, so the listener must neither move nor go away while
// it is subscribed.
Engine::Delegate<void(Ping&)> PingOf(Named& listener) {
    return Engine::Bind<&Named::OnPing>(listener);
}

// A component that listens to the bus and, like a careless subscriber, never unsubscribes.
class Forgetful : public Engine::Component {
public:
    explicit Forgetful(std::vector<std::string>& log) : calls(&log) {}
    void OnPing(Ping&) { calls->push_back("forgetful"); }

private:
    std::vector<std::string>* calls;
};

// Every test gets a fresh Runtime, and with it a fresh, empty bus.
class CentralBus : public testing::Test {
protected:
    // Runs before gtest builds the first fixture of the suite, so the layer is already registered
    // when the runtime member is created.
    static void SetUpTestSuite() { Velnor::Base::RegisterLayer(); }

    // Optional, so that a test can end the Runtime with reset, even from inside a listener, and
    // start another with emplace.
    std::optional<Engine::Runtime> runtime{std::in_place};
    std::vector<std::string> calls;
};

TEST_F(CentralBus, CallsListenersByPriorityHigherFirstTiesInSubscriptionOrder) {
    struct Subscription {
        const char* name;
        float priority;
    };
    const std::vector<Subscription> subscriptions = {{"a", 0}, {"b", 5}, {"c", -1}, {"d", 5}, {"e", 0}};
    std::vector<Named> listeners;
    for (const auto& s : subscriptions)
        listeners.push_back({s.name, &calls});
    // A second loop on purpose: all listeners must be in the vector before the first is bound, as
    // growth would move them away from under their delegates.
    for (std::size_t i = 0; i < listeners.size(); ++i)
        Bus::Subscribe(PingOf(listeners[i]), subscriptions[i].priority);

    Bus::Raise(Ping{});

    // b and d have priority 5, a and e have 0 and c has -1; within a tie the earlier subscription
    // is called first.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d", "a", "e", "c"}));
}

TEST_F(CentralBus, ListenersShareOneWorkingCopyAndTheRaisersValueIsUntouched) {
    std::vector<int> seen;
    Bus::Subscribe<Ping>([](Ping& ping) { ping.value += 10; }, 1);
    Bus::Subscribe<Ping>([&](Ping& ping) { seen.push_back(ping.value); }, 0);
    const Ping raised = MakePing(1);

    Bus::Raise(raised);
    // The second raise starts again from 1, so the listener sees 11 twice. Had the first delivery
    // changed the raised value itself, it would see 21 now.
    Bus::Raise(raised);

    EXPECT_EQ(seen, (std::vector<int>{11, 11}));
    EXPECT_EQ(raised.value, 1);
}

TEST_F(CentralBus, EventRaisedDuringADeliveryWaitsUntilAllListenersReturned) {
    Bus::Subscribe<Ping>(
        [&](Ping&) {
            // This only queues Pong and returns, which is why both Ping listeners are logged
            // before it.
            Bus::Raise(Pong{});
            calls.push_back("ping 1");
        },
        0);
    Bus::Subscribe<Ping>([&](Ping&) { calls.push_back("ping 2"); }, 0);
    Bus::Subscribe<Pong>([&](Pong&) { calls.push_back("pong"); }, 0);

    Bus::Raise(Ping{});

    EXPECT_EQ(calls, (std::vector<std::string>{"ping 1", "ping 2", "pong"}));
}

TEST_F(CentralBus, ReRaisingTheSameTypeIsDeliveredAfterwardsNeverNested) {
    Bus::Subscribe<Ping>(
        [&](Ping& ping) {
            calls.push_back("enter " + std::to_string(ping.value));
            if (ping.value == 1)
                Bus::Raise(MakePing(2));
            calls.push_back("leave " + std::to_string(ping.value));
        },
        0);

    Bus::Raise(MakePing(1));

    // A nested delivery would give enter 1, enter 2, leave 2, leave 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 1", "leave 1", "enter 2", "leave 2"}));
}

TEST_F(CentralBus, QueuedEventsAreDeliveredFirstInFirstOutAcrossTypes) {
    // The outer delivery queues Ping 1, Pong, Ping 2; Ping 1's delivery queues Ping 3 behind them.
    Bus::Subscribe<Node>(
        [&](Node&) {
            Bus::Raise(MakePing(1));
            Bus::Raise(Pong{});
            Bus::Raise(MakePing(2));
        },
        0);
    Bus::Subscribe<Ping>(
        [&](Ping& ping) {
            calls.push_back("ping " + std::to_string(ping.value));
            if (ping.value == 1)
                Bus::Raise(MakePing(3));
        },
        0);
    Bus::Subscribe<Pong>([&](Pong&) { calls.push_back("pong"); }, 0);

    Bus::Raise(Node{});

    EXPECT_EQ(calls, (std::vector<std::string>{"ping 1", "pong", "ping 2", "ping 3"}));
}

TEST_F(CentralBus, QueueGrowsPastItsInitialRoomAndKeepsTheOrder) {
    // Node n queues nodes 2n+1 and 2n+2: breadth first, the delivery order is 0, 1, 2, ... and the queue
    // holds about 50 events at once, growing while its head has moved on.
    std::vector<int> delivered;
    Bus::Subscribe<Node>(
        [&](Node& node) {
            delivered.push_back(node.id);
            // Nodes 0 to 49 have children, the last of them 2 * 49 + 2 = 100, so 101 nodes are
            // delivered in all.
            if (node.id >= 50)
                return;
            for (int child : {2 * node.id + 1, 2 * node.id + 2}) {
                Node next;
                next.id = child;
                Bus::Raise(next);
            }
        },
        0);

    Bus::Raise(Node{});

    std::vector<int> expected(101);
    for (int i = 0; i < 101; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(delivered, expected);
}

TEST_F(CentralBus, AQueuedEventAllocatesNothingOnceTheQueueHasGrown) {
    int pongs = 0;
    Bus::Subscribe<Ping>([](Ping&) { Bus::Raise(Pong{}); }, 0);
    Bus::Subscribe<Pong>([&](Pong&) { ++pongs; }, 0);
    // The first raise may allocate while the queue takes its room; the counted one below has to
    // reuse it.
    Bus::Raise(Ping{});

    {
        Testing::AllocationCounter counter;
        Bus::Raise(Ping{});
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(pongs, 2);
}

// Counts its copies, so that a test sees how often the bus copies an event on its way.
struct Counted : Velnor::Base::IEvent {
    static inline int copies = 0;
    std::string text = "counted";
    Counted() = default;
    // Declaring this copy constructor leaves the type without an implicit move constructor, so
    // constructing by move is counted as a copy as well. Copy assignment is not counted.
    Counted(const Counted& other) : text(other.text) { ++copies; }
    Counted& operator=(const Counted&) = default;
};

TEST_F(CentralBus, AQueuedEventIsCopiedOnceAndItsListenersShareThatCopy) {
    std::vector<std::string> seen;
    Bus::Subscribe<Ping>([](Ping&) { Bus::Raise(Counted{}); }, 0);
    Bus::Subscribe<Counted>([](Counted& counted) { counted.text += " once"; }, 1);
    Bus::Subscribe<Counted>([&](Counted& counted) { seen.push_back(counted.text); }, 0);
    // The counter is static and keeps its value from test to test, so it is cleared just before
    // the raise.
    Counted::copies = 0;

    Bus::Raise(Ping{});

    // The one copy is the one put in the queue; delivering from it to two listeners must not add
    // another.
    EXPECT_EQ(Counted::copies, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"counted once"}));
}

TEST_F(CentralBus, AQueuedEventStaysIntactWhileItsListenerQueuesManyMoreOfItsType) {
    // The first queued event's listener queues far more than the storage first held: its own event must
    // not move or change meanwhile.
    std::vector<std::string> seen;
    Bus::Subscribe<Ping>([](Ping&) { Bus::Raise(Counted{}); }, 0);
    Bus::Subscribe<Counted>(
        [&](Counted& counted) {
            // Only the first event queues more. Those it queues carry another text, so the chain
            // ends after 1 + 100 events.
            if (counted.text == "counted") {
                for (int i = 0; i < 100; ++i) {
                    Counted next;
                    // The dots make each text at least 28 characters long, too long for the usual
                    // in-place buffer of std::string, so each event owns heap memory that must
                    // survive the growth of the queue.
                    next.text = "queued " + std::to_string(i) + std::string(20, '.');
                    Bus::Raise(next);
                }
            }
            // Read after the hundred raises: the reference must still lead to this listener's own
            // event.
            seen.push_back(counted.text);
        },
        0);

    Bus::Raise(Ping{});

    ASSERT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen.front(), "counted");
    EXPECT_EQ(seen.back(), "queued 99" + std::string(20, '.'));
}

TEST_F(CentralBus, ARuntimeEndedByAListenerOfAQueuedEventDropsTheRestAndLeavesTheBusClosed) {
    Bus::Subscribe<Ping>(
        [](Ping&) {
            Bus::Raise(Counted{});
            Bus::Raise(Counted{});
        },
        0);
    Bus::Subscribe<Counted>(
        [&](Counted& counted) {
            calls.push_back(counted.text);
            // Ends the Runtime in the middle of a delivery. Both the listener with priority 0 and
            // the second queued event are still waiting then, and neither may run, so the log
            // keeps a single entry.
            runtime.reset();
        },
        1);
    Bus::Subscribe<Counted>([&](Counted& counted) { calls.push_back("later " + counted.text); }, 0);

    Bus::Raise(Ping{});

    EXPECT_EQ(calls, (std::vector<std::string>{"counted"}));
    EXPECT_THROW(Bus::Raise(Ping{}), std::logic_error);
}

TEST_F(CentralBus, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    Engine::Log::Capture log;
    Named before{"before", &calls};
    Named after{"after", &calls};
    Bus::Subscribe(PingOf(before), 0);
    // Stands between two listeners of the same priority, so the log shows whether the delivery
    // goes on after the throw.
    Bus::Subscribe<Ping>([](Ping&) { throw std::runtime_error("listener failed"); }, 0);
    Bus::Subscribe(PingOf(after), 0);
    Bus::Subscribe<Pong>([&](Pong&) { calls.push_back("pong"); }, 0);

    Bus::Raise(Ping{});
    // The delivery depth was restored: a raise outside any delivery is delivered at once again.
    Bus::Raise(Pong{});
    calls.push_back("returned");

    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "pong", "returned"}));
    EXPECT_EQ(log.Entries(),
              (std::vector<Engine::LogEntry>{{Engine::LogLevel::Exception, "listener failed"}}));
}

TEST_F(CentralBus, ListenerSubscribedTwiceIsCalledTwiceAndOneUnsubscribeRemovesBoth) {
    Named twice{"twice", &calls};
    Named other{"other", &calls};
    Bus::Subscribe(PingOf(twice), 3);
    Bus::Subscribe(PingOf(other), 1);
    // The same delegate now has two entries, one on each side of other, at 3 and 0. Unsubscribing
    // goes by the listener and takes out both.
    Bus::Subscribe(PingOf(twice), 0);

    Bus::Raise(Ping{});
    Bus::Unsubscribe(PingOf(twice), 42);  // the priority does not matter
    Bus::Raise(Ping{});

    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "other", "twice", "other"}));
}

TEST_F(CentralBus, UnsubscribingUnknownListenerDoesNothing) {
    Named subscribed{"subscribed", &calls};
    Named stranger{"stranger", &calls};
    Bus::Unsubscribe(PingOf(stranger), 0);  // no list for the type yet
    Bus::Subscribe(PingOf(subscribed), 0);
    Bus::Unsubscribe(PingOf(stranger), 0);

    Bus::Raise(Ping{});

    EXPECT_EQ(calls, (std::vector<std::string>{"subscribed"}));
}

TEST_F(CentralBus, UnsubscribingDuringADeliveryCallsEveryRemainingListenerExactlyOnce) {
    struct Case {
        const char* name;
        std::size_t actor;   // the listener that unsubscribes, on the first raise only
        std::size_t target;  // the listener it removes
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    // All four listeners have priority 0 and are called as a, b, c, d. When b removes c, c must
    // already be missing from the first raise. When c removes a, the later entries move up by one,
    // and d must not be skipped because of that.
    const std::vector<Case> cases = {
        {"itself", 1, 1, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"the next one", 1, 2, {"a", "b", "d"}, {"a", "b", "d"}},
        {"one already called", 2, 0, {"a", "b", "c", "d"}, {"b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the bus for each case, since the handlers of the case before refer to locals
        // that are gone.
        Bus::InitOnLoad();
        std::vector<std::string> order;
        std::vector<Engine::Delegate<void(Ping&)>> handlers(4);
        bool removed = false;
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            // i is captured by value because the loop has moved on by the time a handler runs. The
            // vector was given its full size beforehand, so handlers[c.target] can be read from
            // inside a call.
            handlers[i] = [&, i](Ping&) {
                order.push_back(std::string(1, static_cast<char>('a' + i)));
                if (i == c.actor && !removed) {
                    removed = true;
                    Bus::Unsubscribe(handlers[c.target], 0);
                }
            };
            Bus::Subscribe(handlers[i], 0);
        }

        Bus::Raise(Ping{});
        EXPECT_EQ(order, c.firstRaise);
        order.clear();
        Bus::Raise(Ping{});
        EXPECT_EQ(order, c.secondRaise);
    }
}

TEST_F(CentralBus, SubscribingDuringADeliveryFollowsTheCursor) {
    struct Case {
        const char* name;
        float priority;  // of the listener subscribed by "b"
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    // a: 5, b: 0, c: -5; b subscribes "new" on the first raise.
    const std::vector<Case> cases = {
        {"at the end", -9, {"a", "b", "c", "new"}, {"a", "b", "c", "new"}},
        {"right after the caller", -1, {"a", "b", "new", "c"}, {"a", "b", "new", "c"}},
        {"same priority as the caller", 0, {"a", "b", "new", "c"}, {"a", "b", "new", "c"}},
        {"before the caller", 9, {"a", "b", "c"}, {"new", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bus::InitOnLoad();
        std::vector<std::string> order;
        Named a{"a", &order};
        Named late{"new", &order};
        Named cc{"c", &order};
        bool subscribed = false;
        // With a at 5, b at 0 and c at -5, the priority decides on which side of the running call
        // the new listener lands. At -1 it is still ahead and is called in the same delivery; at 9
        // it stands before a, that place has been passed, and its first call comes with the second
        // raise.
        Bus::Subscribe(PingOf(a), 5);
        Bus::Subscribe<Ping>(
            [&](Ping&) {
                order.push_back("b");
                // Without the flag the second raise would subscribe it once more and change the
                // expected order.
                if (!subscribed)
                    Bus::Subscribe(PingOf(late), c.priority);
                subscribed = true;
            },
            0);
        Bus::Subscribe(PingOf(cc), -5);

        Bus::Raise(Ping{});
        EXPECT_EQ(order, c.firstRaise);
        order.clear();
        Bus::Raise(Ping{});
        EXPECT_EQ(order, c.secondRaise);
    }
}

TEST_F(CentralBus, RaisingATypeWithoutListenersDoesNothingAndLogsNothing) {
    Engine::Log::Capture log;
    Named gone{"gone", &calls};
    Bus::Subscribe(PingOf(gone), 0);
    Bus::Unsubscribe(PingOf(gone), 0);

    // Two different cases: no test ever subscribes to Never, while Ping had a listener and its
    // list is empty again.
    Bus::Raise(Never{});
    Bus::Raise(Ping{});

    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CentralBus, RejectsAnEmptyHandlerAndANanPriority) {
    Named listener{"listener", &calls};
    EXPECT_THROW(Bus::Subscribe<Ping>(nullptr, 0), std::invalid_argument);
    // NaN compares false with every number, so it would have no place in an order by priority.
    EXPECT_THROW(Bus::Subscribe(PingOf(listener), std::nanf("")), std::invalid_argument);

    // Shows that the refused subscriptions left no entry behind.
    Bus::Raise(Ping{});

    EXPECT_TRUE(calls.empty());
}

TEST_F(CentralBus, AfterItsRuntimeEndedTheBusRefusesRaisesAndSubscriptions) {
    Named listener{"listener", &calls};
    Bus::Subscribe(PingOf(listener), 0);
    runtime.reset();

    EXPECT_THROW(Bus::Raise(Ping{}), std::logic_error);
    EXPECT_THROW(Bus::Subscribe(PingOf(listener), 0), std::logic_error);
    // A plain Unsubscribe is refused too once the bus is closed, whereas a Connection may be let
    // go after its Runtime ended.
    EXPECT_THROW(Bus::Unsubscribe(PingOf(listener), 0), std::logic_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CentralBus, ARuntimeEndedByAListenerLeavesTheBusClosed) {
    Named later{"later", &calls};
    // The listener ends the Runtime that the bus belongs to while the bus is still calling it.
    // Raise has to return normally and skip the listener that follows.
    Bus::Subscribe<Ping>([this](Ping&) { runtime.reset(); }, 1);
    Bus::Subscribe(PingOf(later), 0);

    Bus::Raise(Ping{});

    EXPECT_TRUE(calls.empty());
    EXPECT_THROW(Bus::Raise(Ping{}), std::logic_error);
    EXPECT_THROW(Bus::Subscribe(PingOf(later), 0), std::logic_error);
}

TEST_F(CentralBus, ANewRuntimeStartsWithAnEmptyBus) {
    Named listener{"listener", &calls};
    Bus::Subscribe(PingOf(listener), 0);
    Bus::Subscribe<Ping>([](Ping&) { Bus::Raise(Pong{}); }, 0);
    runtime.reset();
    // The new Runtime is enough: the test itself does nothing to clear the old subscriptions, and
    // neither of them may answer the raise.
    runtime.emplace();

    Bus::Raise(Ping{});

    EXPECT_TRUE(calls.empty());
}

// Subscribed to by the next test alone, so that its first subscription is the type's first.
struct Fresh : Velnor::Base::IEvent {};

TEST_F(CentralBus, SubscribingToATypeAlreadyRegisteredAllocatesNothing) {
    // The type's first subscription is left outside the count, as it may allocate.
    Bus::Subscribe<Fresh>([](Fresh&) {}, 0);
    {
        Testing::AllocationCounter counter;
        // i % 3 mixes three priorities, so new entries also go into the middle of the list and not
        // just at its end.
        for (int i = 0; i < 20; ++i)
            Bus::Subscribe<Fresh>([](Fresh&) {}, static_cast<float>(i % 3));
        EXPECT_EQ(counter.Count(), 0u);
    }
    // Under the next Runtime the list is empty but the type is still registered, so this time even
    // the first subscription is counted and must allocate nothing.
    runtime.reset();
    runtime.emplace();
    {
        Testing::AllocationCounter counter;
        for (int i = 0; i < 20; ++i)
            Bus::Subscribe<Fresh>([](Fresh&) {}, 0);
        EXPECT_EQ(counter.Count(), 0u);
    }
}

// Leaves the bus the first time it is called.
struct OneShot {
    int* shots;
    void OnPing(Ping&) {
        ++*shots;
        // Builds a new delegate equal to the subscribed one; the bus finds the entry by that
        // equality.
        Bus::Unsubscribe(Engine::Bind<&OneShot::OnPing>(*this), 0);
    }
};

TEST_F(CentralBus, ListenersThatLeaveDuringDeliveriesFreeTheirSlotsForLaterOnes) {
    int shots = 0;
    OneShot listener{&shots};
    Bus::Subscribe<Ping>([](Ping&) {}, 0);
    Bus::Subscribe(Engine::Bind<&OneShot::OnPing>(listener), 0);
    Bus::Raise(Ping{});
    {
        Testing::AllocationCounter counter;
        // Each round adds one entry and loses it during the delivery. If the freed places were not
        // reused, the list would grow over the hundred rounds and have to allocate. With the shot
        // before the count, that makes 101.
        for (int i = 0; i < 100; ++i) {
            Bus::Subscribe(Engine::Bind<&OneShot::OnPing>(listener), 0);
            Bus::Raise(Ping{});
        }
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(shots, 101);
}

TEST_F(CentralBus, RaiseWithNothingQueuedAllocatesNothing) {
    std::vector<Named> listeners;
    for (int i = 0; i < 10; ++i)
        listeners.push_back({"listener", &calls});
    int sum = 0;
    Bus::Subscribe<Ping>([&](Ping& ping) { sum += ping.value; }, 0);
    // Starts at 1, so nine of the ten named listeners join the lambda: two raises add 18 calls,
    // and the lambda sums 1 + 2 = 3.
    for (std::size_t i = 1; i < listeners.size(); ++i) {
        Bus::Subscribe<Ping>(Engine::Delegate<void(Ping&)>::Bind<&Named::OnPing>(listeners[i]), 0);
    }
    // The log must not allocate under the counter either: its room is reserved, and the names are
    // short enough for std::string to hold them in place.
    calls.reserve(100);
    Bus::Raise(MakePing(1));

    {
        Testing::AllocationCounter counter;
        Bus::Raise(MakePing(2));
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(calls.size(), 18u);
}

TEST_F(CentralBus, AListenerWhoseComponentWasDestroyedIsDroppedWithOneWarning) {
    Engine::SceneObject& object = runtime->CreateObject("forgetful");
    Forgetful& forgetful = object.AddComponent<Forgetful>(calls);
    Bus::Subscribe<Ping>(Engine::Bind<&Forgetful::OnPing>(forgetful), 0);
    // A second entry of the same component: both are dead after the destruction, yet one warning
    // in all is expected.
    Bus::Subscribe<Ping>(Engine::Bind<&Forgetful::OnPing>(forgetful), 0);
    Named after{"after", &calls};
    Bus::Subscribe(PingOf(after), 0);
    runtime->DestroyImmediate(object);
    runtime->Tick(1 / 60.f);  // releases the destroyed component's memory

    Engine::Log::Capture log;
    Bus::Raise(MakePing(1));
    // By now the dead entries have been dropped, so this raise must not warn again.
    Bus::Raise(MakePing(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "after"}));
    ASSERT_EQ(log.Warnings().size(), 1u);
    // The warning has to name both the event and the listener's type, so that the missing
    // unsubscribe can be found.
    EXPECT_NE(log.Warnings()[0].find("Ping"), std::string::npos) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[0].find("Forgetful"), std::string::npos) << log.Warnings()[0];
}

// The listener's subscriptions move the list's storage under the delivery; what it threw is looked at
// through the list, not through the entry it was called by.
TEST_F(CentralBus, AListenerThatSubscribesAndThenFailsOnADestroyedObjectIsReportedAsItsOwnFailure) {
    // All 64 exist before the delivery starts, so their addresses hold while they are bound.
    std::vector<Named> added(64, Named{"added", &calls});
    Bus::Subscribe<Ping>(
        [&](Ping&) {
            // Priority -1 places them behind the running listener, so all 64 are still called in
            // this same delivery, as the last check counts.
            for (Named& listener : added)
                Bus::Subscribe(PingOf(listener), -1);
            // Names a Forgetful although this listener has lost no object of its own. It must be
            // logged as an exception and not be mistaken for a dead listener, which would only get
            // a warning.
            throw Engine::DestroyedTarget(typeid(Forgetful));
        },
        0);

    Engine::Log::Capture log;
    Bus::Raise(MakePing(1));

    const std::vector<std::string> failures = log.Messages(Engine::LogLevel::Exception);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Forgetful"), std::string::npos) << failures[0];
    EXPECT_EQ(calls.size(), added.size());
}

TEST_F(CentralBus, ListenersOfDisabledAndInactiveComponentsStaySubscribed) {
    Engine::SceneObject& object = runtime->CreateObject("sleeping");
    Forgetful& forgetful = object.AddComponent<Forgetful>(calls);
    Bus::Subscribe<Ping>(Engine::Bind<&Forgetful::OnPing>(forgetful), 0);
    // Neither a disabled component nor, below, an inactive object stops the calls; only destroying
    // the component or unsubscribing does.
    forgetful.SetEnabled(false);
    Bus::Raise(MakePing(1));
    object.SetActive(false);
    Bus::Raise(MakePing(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"forgetful", "forgetful"}));
}

TEST_F(CentralBus, AListenerSubscribedTwiceThatUnsubscribesDuringADeliveryHasEveryEntryRemoved) {
    Named first{"first", &calls};
    Named last{"last", &calls};
    struct Leaver {
        std::vector<std::string>* calls;
        void OnPing(Ping&) {
            calls->push_back("leaver");
            // Takes out both entries during the first of the two calls. The second is the next in
            // line at that moment and must not be called any more, so leaver is logged once.
            Bus::Unsubscribe<Ping>(Engine::Bind<&Leaver::OnPing>(*this), 0);
        }
    } leaver{&calls};
    Bus::Subscribe(PingOf(first), 0);
    Bus::Subscribe<Ping>(Engine::Bind<&Leaver::OnPing>(leaver), 0);
    Bus::Subscribe<Ping>(Engine::Bind<&Leaver::OnPing>(leaver), 0);
    Bus::Subscribe(PingOf(last), 0);
    Bus::Raise(MakePing(1));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "leaver", "last"}));
    calls.clear();
    Bus::Raise(MakePing(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

TEST_F(CentralBus, RaiseToListenersOfComponentsAllocatesNothing) {
    std::vector<Forgetful*> listeners;
    for (int i = 0; i < 10; ++i) {
        listeners.push_back(&runtime->CreateObject("listener").AddComponent<Forgetful>(calls));
        Bus::Subscribe<Ping>(Engine::Bind<&Forgetful::OnPing>(*listeners.back()), 0);
    }
    // Each raise adds ten calls, twenty in all, so the log does not have to grow under the
    // counter.
    calls.reserve(40);
    Bus::Raise(MakePing(1));
    {
        Testing::AllocationCounter counter;
        Bus::Raise(MakePing(2));
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(calls.size(), 20u);
}

// A component that keeps its subscription in a connection, as the game's listeners do.
class Connected : public Engine::Component {
public:
    explicit Connected(std::vector<std::string>& log) : calls(&log) {}
    void Listen(float priority) {
        connection = Bus::Connect(Engine::Bind<&Connected::OnPing>(*this), priority);
    }

private:
    void OnPing(Ping&) { calls->push_back("connected"); }
    std::vector<std::string>* calls;
    // Destroyed together with the component, which ends the subscription without a call to
    // Unsubscribe.
    Engine::Connection connection;
};

TEST_F(CentralBus, AConnectionUnsubscribesWhenItGoesOutOfScope) {
    Named kept{"kept", &calls};
    Bus::Subscribe(PingOf(kept), 0);
    {
        Named scoped{"scoped", &calls};
        // Declared after scoped, so it goes first and unsubscribes while the listener still
        // exists.
        const Engine::Connection connection = Bus::Connect(PingOf(scoped), 1);
        Bus::Raise(Ping{});
    }
    Bus::Raise(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"scoped", "kept", "kept"}));
}

TEST_F(CentralBus, ConnectedListenersKeepPriorityOrderAndTiesInSubscriptionOrder) {
    Named a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
    Bus::Subscribe(PingOf(a), 0);
    // The connections are kept in variables, because a discarded one would be destroyed, and so
    // unsubscribe, at once.
    const Engine::Connection second = Bus::Connect(PingOf(b), 0);
    const Engine::Connection first = Bus::Connect(PingOf(c), 5);
    Bus::Raise(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(CentralBus, DisconnectingDuringADeliveryRemovesEveryEntryOfThatListener) {
    Named twice{"twice", &calls};
    Engine::Connection connection = Bus::Connect(PingOf(twice), 0);
    // The same listener a second time, without a connection. Disconnect goes by the listener and
    // removes this entry too.
    Bus::Subscribe(PingOf(twice), 0);
    // Priority 1 puts this before both entries at 0, so twice is removed before its first call and
    // never logs.
    Bus::Subscribe<Ping>([&](Ping&) { connection.Disconnect(); }, 1);
    Bus::Raise(Ping{});
    Bus::Raise(Ping{});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(connection.Connected());
}

TEST_F(CentralBus, AConnectionOutlivingItsRuntimeLeavesTheNextBusAlone) {
    Named listener{"listener", &calls};
    std::optional<Engine::Connection> connection(Bus::Connect(PingOf(listener), 0));
    runtime.reset();
    runtime.emplace();
    Bus::Subscribe(PingOf(listener), 0);
    // This connection comes from the first Runtime, but an equal listener is subscribed on the new
    // bus. Letting it go must not remove that one, which the raise below then calls.
    connection.reset();
    Bus::Raise(Ping{});
    std::optional<Engine::Connection> pastItsBus(Bus::Connect(PingOf(listener), 0));
    runtime.reset();
    // The bus is closed now; letting the connection go has to be quiet, although Unsubscribe would
    // throw.
    pastItsBus.reset();
    EXPECT_EQ(calls, (std::vector<std::string>{"listener"}));
}

TEST_F(CentralBus, ADestroyedComponentsConnectionLeavesWithoutAWarningAndKeepsItWhileDisabled) {
    Engine::SceneObject& object = runtime->CreateObject("connected");
    object.AddComponent<Connected>(calls).Listen(0);
    object.GetComponent<Connected>()->SetEnabled(false);
    Bus::Raise(Ping{});
    object.SetActive(false);
    Bus::Raise(Ping{});
    Engine::Log::Capture log;
    // The component's connection takes its entry out of the bus, so the raises below find no dead
    // listener to warn about. The two logged calls are those from before, while it was disabled
    // and inactive.
    runtime->DestroyImmediate(object);
    Bus::Raise(Ping{});  // before the component's memory is released
    runtime->Tick(1 / 60.f);
    Bus::Raise(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"connected", "connected"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CentralBus, ConnectingAndDisconnectingInSteadyStateAllocatesNothing) {
    Named listener{"listener", &calls};
    // One uncounted round first, so that the type is registered and its storage has room.
    Bus::Connect(PingOf(listener), 0).Disconnect();
    {
        Testing::AllocationCounter counter;
        Engine::Connection connection = Bus::Connect(PingOf(listener), 0);
        connection.Disconnect();
        EXPECT_EQ(counter.Count(), 0u);
    }
}

// Runs in a fresh process (threadsafe death tests re-run the binary for this test alone), where no
// Runtime was ever created and InitOnLoad never ran.
TEST(CentralBusDeathTest, RaiseBeforeInitOnLoadThrowsLogicErrorNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only through the catch block, after writing the message to stderr,
    // where EXPECT_EXIT looks for the text. If Raise did not throw, it exits with 1 and the test
    // fails.
    EXPECT_EXIT(
        {
            try {
                Bus::Raise(Ping{});
            } catch (const std::logic_error& error) {
                std::fputs(error.what(), stderr);
                std::exit(0);
            }
            std::exit(1);
        },
        testing::ExitedWithCode(0), "CentralBus::InitOnLoad has not run");
}

}  // namespace
