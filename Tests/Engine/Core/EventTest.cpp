/*
 * Covers delegates, events and connections: who is called, in which order, and what happens when a
 * listener fails or one side goes away. Delegates are equal when they call the same function on
 * the same target, and this is how RemoveListener finds an entry. A Connection removes its own
 * listener when it is destroyed. A bound component that is destroyed without one is noticed and
 * dropped at the next Invoke.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A component that listens; records into a journal that outlives it.
class Listening : public Engine::Component {
public:
    explicit Listening(std::vector<int>& heard) : journal(&heard) {}
    void OnValue(int value) { journal->push_back(value); }

    // Held by the component itself, so that the listener leaves the event when the component is
    // destroyed.
    Engine::Connection connection;

private:
    std::vector<int>* journal;
};

// Hit and Other take the same argument, so two bindings to one Counter can differ in the member
// function alone.
struct Counter {
    std::vector<std::string>* journal;
    std::string name;
    void Hit(int value) { journal->push_back(name + std::to_string(value)); }
    void Other(int) {}
};

int freeCalls = 0;
void FreeListener(int) {
    ++freeCalls;
}

}  // namespace

TEST(Delegate, EqualsAnotherThatCallsTheSameFunctionOnTheSameTarget) {
    std::vector<std::string> journal;
    Counter a{&journal, "a"}, b{&journal, "b"};
    using D = Engine::Delegate<void(int)>;
    const D hitA = Engine::Bind<&Counter::Hit>(a);

    EXPECT_TRUE(hitA == D::Bind<&Counter::Hit>(a));
    EXPECT_FALSE(hitA == D::Bind<&Counter::Hit>(b));
    EXPECT_FALSE(hitA == D::Bind<&Counter::Other>(a));
    EXPECT_TRUE(D(&FreeListener) == D(&FreeListener));
    int captured = 0;
    // A copy of a delegate equals the one it was copied from, but a second lambda with the same
    // text does not, since each lambda expression has a type of its own.
    const D lambda = [&captured](int value) { captured = value; };
    const D copy = lambda;
    EXPECT_TRUE(copy == lambda);
    EXPECT_FALSE(lambda == D([&captured](int value) { captured = value; }));
    EXPECT_FALSE(D());
    hitA(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a3"}));
}

TEST(Event, CallsListenersInTheOrderAddedAndRemovesByEquality) {
    std::vector<std::string> journal;
    Counter a{&journal, "a"}, b{&journal, "b"};
    Engine::Event<int> event;
    event.AddListener(Engine::Bind<&Counter::Hit>(a));
    event.AddListener(Engine::Bind<&Counter::Hit>(b));
    event.AddListener(&FreeListener);
    freeCalls = 0;
    event.Invoke(1);
    // A newly made delegate is enough to remove the listener, because the match is by equality.
    // With a gone, b and the free function remain, hence the count of 2.
    event.RemoveListener(Engine::Bind<&Counter::Hit>(a));
    event.RemoveListener(Engine::Bind<&Counter::Other>(b));  // never added: ignored
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(freeCalls, 2);
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, ChangesDuringInvokeTakeEffectSafely) {
    Engine::Event<> event;
    std::vector<std::string> journal;
    Engine::Delegate<void()> second = [&] { journal.push_back("second"); };
    Engine::Delegate<void()> added = [&] { journal.push_back("added"); };
    // Both changes are made while the event is being raised. The removed listener is skipped in
    // that same raise, although its turn had not yet come, while the added one waits for the next.
    event.AddListener([&] {
        journal.push_back("first");
        event.RemoveListener(second);
        event.AddListener(added);
    });
    event.AddListener(second);
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    journal.clear();
    // The first listener runs again and adds the same delegate a second time, but "added" appears
    // once, as this new entry also has to wait.
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Engine::Event<> event;
    int calls = 0;
    event.AddListener([] { throw std::runtime_error("listener failed"); });
    event.AddListener([&] { ++calls; });
    Engine::Log::Capture log;
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception), (std::vector<std::string>{"listener failed"}));
}

TEST(Event, AListenerWhoseObjectWasDestroyedIsDroppedWithOneWarningNamingItsClass) {
    Engine::Runtime runtime;
    std::vector<int> heard;
    Engine::Event<int> event;
    Engine::SceneObject& object = runtime.CreateObject("listener");
    event.AddListener(Engine::Bind<&Listening::OnValue>(object.AddComponent<Listening>(heard)));
    runtime.DestroyImmediate(object);
    runtime.Tick(kFrame);  // releases the destroyed component's memory

    Engine::Log::Capture log;
    // The first raise finds the component gone, warns and drops the entry. The second finds no
    // listener left, so there is just one warning for two raises.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(event.ListenerCount(), 0u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("Engine::Event<int>"), std::string::npos) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[0].find("Listening"), std::string::npos) << log.Warnings()[0];
}

// The listener's additions move the list's storage under the raise; what it threw is judged without
// reading the entry it was called by.
TEST(Event, AListenerThatAddsListenersAndThenFailsOnADestroyedObjectIsReportedAsItsOwnFailure) {
    Engine::Event<> event;
    int added = 0;
    event.AddListener([&] {
        for (int i = 0; i < 64; ++i)
            event.AddListener([&] { ++added; });
        // Throws the kind of error a dead target gives, though this listener is not itself bound
        // to one. It must be logged as an exception and the listener kept: 1 + 64 makes 65. The 64
        // new ones have to wait for the next raise, so added stays 0.
        throw Engine::DestroyedTarget(typeid(Listening));
    });
    Engine::Log::Capture log;
    event.Invoke();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception).size(), 1u);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(event.ListenerCount(), 65u);
    EXPECT_EQ(added, 0);
}

TEST(Event, AConnectionRemovesItsListenerWhenItGoesOutOfScope) {
    Engine::Runtime runtime;
    std::vector<int> heard;
    Engine::Event<int> event;
    const Engine::EventSink<int> sink = event;
    Engine::SceneObject& object = runtime.CreateObject("listener");
    Listening& listening = object.AddComponent<Listening>(heard);
    listening.connection = sink.Connect(Engine::Bind<&Listening::OnValue>(listening));
    {
        // Lives only to the end of the block, so it hears 1, recorded as -1, and not 2. The
        // component hears 1 and 2, then is destroyed before 3 is raised.
        const Engine::Connection scoped = sink.Connect([&](int value) { heard.push_back(-value); });
        event.Invoke(1);
    }
    event.Invoke(2);
    runtime.DestroyImmediate(object);
    Engine::Log::Capture log;
    event.Invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_TRUE(log.Entries().empty()) << "the connection left with its component";
}

TEST(Event, AConnectionThatOutlivesItsEventDoesNothing) {
    Engine::Connection connection;
    {
        Engine::Event<> event;
        // The event is destroyed at the end of this block, while the connection declared outside
        // lives on.
        connection = event.Connect([] {});
    }
    connection.Disconnect();
    EXPECT_FALSE(connection.Connected());
}

TEST(Event, InvokeToComponentsAndConnectionsAllocatesNothing) {
    Engine::Runtime runtime;
    std::vector<int> heard;
    // Room for the four values recorded below, so that push_back in the listeners does not
    // allocate during the counted raise.
    heard.reserve(8);
    Engine::Event<int> event;
    Listening& bound = runtime.CreateObject("bound").AddComponent<Listening>(heard);
    Listening& connected = runtime.CreateObject("connected").AddComponent<Listening>(heard);
    event.AddListener(Engine::Bind<&Listening::OnValue>(bound));
    connected.connection =
        Engine::EventSink<int>(event).Connect(Engine::Bind<&Listening::OnValue>(connected));
    event.Invoke(1);
    Testing::AllocationCounter counter;
    event.Invoke(2);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2, 2}));
}

// As a selectable's event in a level built again: the new event's listener list and connection anchor take
// the storage the destroyed one left.
TEST(Event, AnEventMadeAfterOneWasDestroyedConnectsWithoutAllocating) {
    auto connectOne = [] {
        Engine::Event<int> event;
        event.AddAuthoredCall([] {});
        // Declared after the event and so destroyed before it, which means it disconnects while
        // the event still exists.
        const Engine::Connection connection = event.Connect([](int) {});
        event.AddListener([](int) {});
    };
    connectOne();
    const Testing::AllocationCounter counter;
    connectOne();
    EXPECT_EQ(counter.Count(), 0u);
}
