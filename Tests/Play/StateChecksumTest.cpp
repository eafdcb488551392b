/*
 * Compares checksums of one small scene with the first one taken and checks how the differing
 * parts are named. Each change builds on the previous ones, so the order of the steps matters.
 */
#include "App/StateChecksum.h"

#include <gtest/gtest.h>

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

TEST(StateChecksum, NamesTheFirstObjectThatMovedAndIgnoresWhatRoundingHides) {
    Engine::Runtime runtime;
    Engine::SceneObject& root = runtime.CreateObject("Root");
    runtime.CreateObject("Still", &root.transform());
    Engine::SceneObject& moving = runtime.CreateObject("Moving", &root.transform());
    const StateChecksum before = StateChecksum::Take(1);

    moving.transform().SetLocalPosition({0.00002f, 0.0f, 0.0f});
    EXPECT_EQ(StateChecksum::Differences(before, StateChecksum::Take(2)), "");

    moving.transform().SetLocalPosition({0.01f, 0.0f, 0.0f});
    EXPECT_EQ(StateChecksum::Differences(before, StateChecksum::Take(3)),
              "scene (first object whose pose or active flag differs: Root/Moving)");

    // Back at the recorded position, the scene matches again and only the random draw differs.
    moving.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Engine::Random::Value();
    EXPECT_EQ(StateChecksum::Differences(before, StateChecksum::Take(4)), "random");

    // Root, Still and Moving were recorded, so New makes four; the earlier draw still counts as a
    // difference.
    runtime.CreateObject("New", &root.transform());
    EXPECT_EQ(StateChecksum::Differences(before, StateChecksum::Take(5)),
              "scene (3 objects recorded, 4 now), random");
}
