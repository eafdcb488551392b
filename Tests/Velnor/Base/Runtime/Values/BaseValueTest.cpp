/*
 * Pins down how a value asset behaves without a listener component: what it stores, when it counts
 * as set and which calls raise its callbacks. SetValue stores, marks and notifies; SetSilently
 * leaves out the notification; InvokeChangedEvent only notifies. Tests attach a Recorder or a
 * lambda, act on the value and compare the sequence received. Callback order, removal and writes
 * from inside a callback are covered as well.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Velnor/Base/Values/IntValue.h"
#include "Velnor/Base/Values/QuaternionValue.h"
#include "Velnor/Base/Values/StringValue.h"

using Velnor::Base::Values::IntValue;
using Velnor::Base::Values::QuaternionValue;
using Velnor::Base::Values::StringValue;

namespace {

// Records every value it is called with.
struct Recorder {
    void OnChanged(std::int32_t v) { received.push_back(v); }
    // Each call builds a new callback bound to this recorder. Removal works with such a rebuilt
    // callback because it is matched by function and target, so the recorder must not move while
    // it is registered.
    IntValue::Callback Callback() { return IntValue::Callback::Bind<&Recorder::OnChanged>(*this); }
    std::vector<std::int32_t> received;
};

}  // namespace

TEST(BaseValue, FreshAssetHoldsItsStoredValueAndIsNotSet) {
    // A value given to the constructor is stored but does not count as a write.
    const IntValue stored(7);
    EXPECT_EQ(stored.Value(), 7);
    EXPECT_FALSE(stored.HasBeenSet());

    Engine::Runtime runtime;
    const IntValue& created = runtime.CreateAsset<IntValue>("Counter");
    EXPECT_EQ(created.Value(), 0);
    EXPECT_FALSE(created.HasBeenSet());
    // The glm constructor takes w first, so this is the identity rotation and not a vector of
    // zeros.
    EXPECT_EQ(QuaternionValue().Value(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(BaseValue, EveryWriteNotifiesEvenWithAnUnchangedValue) {
    IntValue value;
    Recorder recorder;
    value.AddListener(recorder.Callback());

    value.SetValue(3);
    value.SetValue(3);

    EXPECT_EQ(recorder.received, (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(value.Value(), 3);
    EXPECT_TRUE(value.HasBeenSet());
}

TEST(BaseValue, SetSilentlyStoresAndMarksSetWithoutNotifying) {
    IntValue value(1);
    Recorder recorder;
    value.AddListener(recorder.Callback());

    value.SetSilently(9);

    EXPECT_EQ(value.Value(), 9);
    EXPECT_TRUE(value.HasBeenSet());
    EXPECT_TRUE(recorder.received.empty());
}

TEST(BaseValue, InvokeChangedEventRaisesTheCurrentValueWithoutMarkingItSet) {
    IntValue value(4);
    Recorder recorder;
    value.AddListener(recorder.Callback());

    value.InvokeChangedEvent();

    EXPECT_EQ(recorder.received, (std::vector<std::int32_t>{4}));
    // The 4 came from the constructor, so raising it leaves the flag as it was.
    EXPECT_FALSE(value.HasBeenSet());
}

TEST(BaseValue, InvokeChangedEventWithoutListenersDoesNothing) {
    IntValue value(4);
    value.InvokeChangedEvent();
    EXPECT_EQ(value.Value(), 4);
}

TEST(BaseValue, CallbacksRunInTheOrderAdded) {
    IntValue value;
    std::vector<std::string> calls;
    value.AddListener([&](std::int32_t v) { calls.push_back("first " + std::to_string(v)); });
    value.AddListener([&](std::int32_t v) { calls.push_back("second " + std::to_string(v)); });

    value.SetValue(2);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second 2"}));
}

TEST(BaseValue, RemoveListenerRemovesTheSameFunctionOnTheSameTarget) {
    IntValue value;
    Recorder removed;
    Recorder kept;
    value.AddListener(removed.Callback());
    value.AddListener(kept.Callback());

    // Both recorders use the same member function, so only the target tells them apart; matching
    // by function alone could remove the wrong one.
    value.RemoveListener(removed.Callback());
    value.SetValue(5);

    EXPECT_TRUE(removed.received.empty());
    EXPECT_EQ(kept.received, (std::vector<std::int32_t>{5}));
}

TEST(BaseValue, RemoveListenerOfACallbackNeverAddedDoesNothing) {
    // Removal is tried on a value with no listeners at all, then on one that holds a different
    // listener, which must survive.
    IntValue fresh;
    Recorder stranger;
    fresh.RemoveListener(stranger.Callback());

    IntValue value;
    Recorder kept;
    value.AddListener(kept.Callback());
    value.RemoveListener(stranger.Callback());
    value.SetValue(6);

    EXPECT_EQ(kept.received, (std::vector<std::int32_t>{6}));
    EXPECT_TRUE(stranger.received.empty());
}

TEST(BaseValue, AWriteFromInsideANotificationIsDeliveredAtOnce) {
    IntValue value;
    std::vector<std::string> calls;
    value.AddListener([&](std::int32_t v) {
        calls.push_back("a" + std::to_string(v));
        // The check ends the recursion: the nested write calls this callback again with 2, which
        // writes nothing further.
        if (v == 1)
            value.SetValue(2);
    });
    value.AddListener([&](std::int32_t v) { calls.push_back("b" + std::to_string(v)); });

    value.SetValue(1);

    // The nested write reaches everyone before the outer notification goes on with its own value.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    // The outer round still hands 1 to the second callback but does not store it again, so the
    // nested 2 remains.
    EXPECT_EQ(value.Value(), 2);
}

TEST(BaseValue, TextsAreCopiedInAndOut) {
    StringValue value;
    std::vector<std::string> received;
    // The callback owns its parameter, so moving from it leaves the stored text intact.
    value.AddListener([&](std::string v) { received.push_back(std::move(v)); });

    std::string text = "coins";
    value.SetValue(text);
    // Changing the caller's string after the write must not reach the asset.
    text += " changed";

    EXPECT_EQ(value.Value(), "coins");
    EXPECT_EQ(received, (std::vector<std::string>{"coins"}));
}
