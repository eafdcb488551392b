/*
 * Checks a position and rotation pair in its default state, built from two values, and read from a
 * child transform in local and in world space.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Values/PositionAndRotation.h"

using Velnor::Base::Values::PositionAndRotation;

TEST(PositionAndRotation, DefaultIsTheOriginWithoutRotation) {
    const PositionAndRotation pose;
    EXPECT_EQ(pose.position, glm::vec3(0.0f));
    EXPECT_EQ(pose.rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(PositionAndRotation, KeepsTheValuesPassedIn) {
    const glm::quat rotation = glm::angleAxis(0.3f, glm::vec3(1.0f, 0.0f, 0.0f));
    const PositionAndRotation pose({1.0f, 2.0f, 3.0f}, rotation);
    EXPECT_EQ(pose.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pose.rotation, rotation);
}

TEST(PositionAndRotation, ReadsATransformWithAParentInLocalOrWorldSpace) {
    Engine::Runtime runtime;
    Engine::Transform& parent = runtime.CreateObject("Parent").transform();
    // The parent is both moved and turned, so that local and world readings of the child differ.
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    Engine::Transform& child = runtime.CreateObject("Child", &parent).transform();
    child.SetLocalPosition({0.0f, 0.0f, 2.0f});
    child.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));

    const PositionAndRotation local(child, Engine::Space::Self);
    EXPECT_EQ(local.position, child.LocalPosition());
    EXPECT_EQ(local.rotation, child.LocalRotation());

    const PositionAndRotation world(child, Engine::Space::World);
    // Exact equality holds only if the pair takes over what the transform reports, without
    // computing the pose in another way.
    EXPECT_EQ(world.position, child.Position());
    EXPECT_EQ(world.rotation, child.Rotation());
    // Turning (0, 0, 2) by 90 degrees about y gives (2, 0, 0), and the parent's offset makes that
    // (12, 0, 0). The distance to the local position is then about 12.2, far above the limit of 1.
    EXPECT_GT(glm::length(world.position - local.position), 1.0f);
}
