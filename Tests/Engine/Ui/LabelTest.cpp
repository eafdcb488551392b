#include "Engine/Ui/Label.h"

#include <gtest/gtest.h>

#include <string_view>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Support/AllocationCounter.h"

// A hint that changes between its lessons on a frame: with room for the longest, none allocates.
TEST(Label, AssigningTextsThatFitTheRoomMadeAllocatesNothing) {
    Engine::Runtime runtime;
    Engine::Label& label = runtime.CreateObject("Hint").AddComponent<Engine::Label>();
    constexpr std::string_view kLong = "Tap it again to charge it";
    label.ReserveText(kLong.size());
    const Testing::AllocationCounter counter;
    label.SetText("Tap the die to roll it");
    label.SetText(kLong);
    label.SetText("Tap anywhere to use it");
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(label.Text(), "Tap anywhere to use it");
}
