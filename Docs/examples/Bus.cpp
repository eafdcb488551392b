// The examples of Docs/Bus.md: the central bus, component events, sinks and connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/IEvent.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

using Bus = Velnor::Base::CentralBus;
constexpr float kFrame = 1.0f / 60.0f;

// [bus-event]
// An event is a small value record marked with IEvent; it is copied when raised.
struct CoinPicked : Velnor::Base::IEvent {
    int amount = 0;
};
struct BankFull : Velnor::Base::IEvent {};
// [bus-event]

// [bus-connect]
// Counts coins from the bus for as long as it exists: the connection is a member, so the listener
// leaves with the component.
class Purse : public Engine::Component {
public:
    int coins = 0;

protected:
    void OnCreate() override { picked = Bus::Connect<CoinPicked>(Engine::Bind<&Purse::OnPicked>(*this), 0); }

private:
    void OnPicked(CoinPicked& event) { coins += event.amount; }

    Engine::Connection picked;
};
// [bus-connect]

// Writes what it hears, in order.
struct Ear {
    std::string name;
    std::vector<std::string>* heard;
    void OnPicked(CoinPicked&) { heard->push_back(name); }
    void OnFull(BankFull&) { heard->push_back(name + " hears BankFull"); }
};

// [bus-guarded]
// Subscribes without a connection and never unsubscribes: a mistake the bus survives.
class Careless : public Engine::Component {
public:
    int calls = 0;
    void OnPicked(CoinPicked&) { ++calls; }

protected:
    void OnCreate() override { Bus::Subscribe<CoinPicked>(Engine::Bind<&Careless::OnPicked>(*this), 0); }
};
// [bus-guarded]

// [bus-sink]
// A component owns its event and raises it; others get only the sink, which cannot raise.
class Chest : public Engine::Component {
public:
    Engine::EventSink<int> OnOpened() { return onOpened; }
    void Open() { onOpened.Invoke(3); }

private:
    Engine::Event<int> onOpened;
};
// [bus-sink]

}  // namespace

TEST(GuideBus, AConnectedComponentHearsEventsUntilItIsDestroyed) {
    // [bus-raise]
    Velnor::Base::RegisterLayer();  // once per process, before the first Runtime: it creates the bus
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("purse");
    Purse& purse = object.AddComponent<Purse>();

    CoinPicked picked;
    picked.amount = 5;
    Bus::Raise(picked);
    EXPECT_EQ(purse.coins, 5);

    Engine::DestroyImmediate(object);  // its connection unsubscribes it, without a warning
    Engine::Log::Capture log;
    Bus::Raise(picked);
    EXPECT_TRUE(log.Entries().empty());
    // [bus-raise]
}

TEST(GuideBus, HigherPrioritiesFirstAndEventsRaisedDuringADeliveryWait) {
    Velnor::Base::RegisterLayer();
    Engine::Runtime runtime;
    std::vector<std::string> heard;
    // [bus-priority]
    Ear low{"low", &heard}, high{"high", &heard}, also{"also 0", &heard};
    Bus::Subscribe<CoinPicked>(Engine::Bind<&Ear::OnPicked>(low), 0);
    Bus::Subscribe<CoinPicked>(Engine::Bind<&Ear::OnPicked>(high), 10);
    Engine::Connection third = Bus::Connect<CoinPicked>(Engine::Bind<&Ear::OnPicked>(also), 0);
    // A listener that raises another event: it is delivered after every CoinPicked listener has run.
    Engine::Connection relay = Bus::Connect<CoinPicked>(
        [&](CoinPicked&) {
            heard.push_back("relay raises BankFull");
            Bus::Raise(BankFull{});
        },
        5);
    Engine::Connection full = Bus::Connect<BankFull>(Engine::Bind<&Ear::OnFull>(low), 0);

    Bus::Raise(CoinPicked{});
    EXPECT_EQ(heard, (std::vector<std::string>{"high", "relay raises BankFull", "low", "also 0",
                                               "low hears BankFull"}));
    // [bus-priority]
    Bus::Unsubscribe<CoinPicked>(Engine::Bind<&Ear::OnPicked>(low), 0);
    Bus::Unsubscribe<CoinPicked>(Engine::Bind<&Ear::OnPicked>(high), 0);
}

TEST(GuideBus, AListenerOfADestroyedComponentIsDroppedWithAWarning) {
    Velnor::Base::RegisterLayer();
    Engine::Runtime runtime;
    // [bus-dropped]
    Engine::SceneObject& object = runtime.CreateObject("careless");
    object.AddComponent<Careless>();
    Engine::Destroy(object);
    runtime.Tick(kFrame);

    Engine::Log::Capture log;
    Bus::Raise(CoinPicked{});  // the destroyed component is not called
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("was still subscribed when its object was destroyed"),
              std::string::npos);
    Bus::Raise(CoinPicked{});  // dropped once: no second warning
    EXPECT_EQ(log.Warnings().size(), 1u);
    // [bus-dropped]
}

TEST(GuideBus, ASinkSubscribesAndAConnectionUnsubscribesAtTheEndOfItsScope) {
    Engine::Runtime runtime;
    // [bus-sink-use]
    Chest& chest = runtime.CreateObject("chest").AddComponent<Chest>();
    int opened = 0;
    {
        Engine::Connection connection = chest.OnOpened().Connect([&](int coins) { opened += coins; });
        chest.Open();
        EXPECT_EQ(opened, 3);
    }  // the connection ends here and removes its listener
    chest.Open();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(chest.OnOpened().ListenerCount(), 0u);
    // [bus-sink-use]
}
