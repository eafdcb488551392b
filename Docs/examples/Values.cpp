// The examples of Docs/Values.md: observable value assets and their listener components.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Engine/Core/Connection.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Values/IntValue.h"
#include "Velnor/Base/Values/IntValueListener.h"

namespace {

using Velnor::Base::Values::IntValue;
using Velnor::Base::Values::IntValueListener;

}  // namespace

TEST(GuideValues, EveryWriteNotifiesAndSetSilentlyNotifiesNoOne) {
    // [values-write]
    Engine::Runtime runtime;
    IntValue& coins = runtime.CreateAsset<IntValue>("Coins");  // content loads one from a .asset.json
    std::vector<std::int32_t> seen;
    Engine::Connection watching = coins.Connect([&](std::int32_t value) { seen.push_back(value); });

    EXPECT_FALSE(coins.HasBeenSet());
    coins.SetValue(10);
    coins.SetValue(10);  // the same value notifies again
    coins.SetSilently(25);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(coins.Value(), 25);
    EXPECT_TRUE(coins.HasBeenSet());
    // [values-write]
}

TEST(GuideValues, AListenerComponentForwardsWritesWhileItIsEnabled) {
    // [values-listener]
    Engine::Runtime runtime;
    IntValue& coins = runtime.CreateAsset<IntValue>("Coins");
    coins.SetValue(3);
    Engine::SceneObject& label = runtime.CreateObject("coin label", nullptr, /*active=*/false);
    IntValueListener& listener = label.AddComponent<IntValueListener>();
    listener.SetValueAsset(&coins);  // content sets it as "value": "values/Coins.asset.json"
    std::vector<std::int32_t> shown;
    Engine::Connection showing =
        listener.OnValueChangedEvent().Connect([&](std::int32_t value) { shown.push_back(value); });

    label.SetActive(true);  // enabling does not deliver the current value
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(listener.CurrentValue(), 3);
    coins.SetValue(4);
    listener.SetEnabled(false);
    coins.SetValue(5);  // not forwarded while disabled
    EXPECT_EQ(shown, (std::vector<std::int32_t>{4}));
    // [values-listener]
}
