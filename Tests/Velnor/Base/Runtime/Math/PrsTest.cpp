/*
 * Checks a record of position, rotation and scale, filled either from given values or from a
 * Transform's world or local pose. A child under a moved, turned and scaled parent makes the two
 * poses differ in all three fields.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Math/Prs.h"

using Velnor::Base::Runtime::Math::Prs;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Same rotation: q and -q turn alike.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // The absolute value of the dot product is 1 for equal unit rotations, whichever sign the
    // quaternions have.
    EXPECT_NEAR(glm::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

}  // namespace

TEST(Prs, FromValuesKeepsThem) {
    const glm::quat turn = glm::angleAxis(1.0f, glm::vec3(1, 0, 0));
    const Prs prs({1, 2, 3}, turn, {4, 5, 6});
    EXPECT_EQ(prs.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(prs.rotation, turn);
    EXPECT_EQ(prs.scale, glm::vec3(4, 5, 6));
}

TEST(Prs, FromATransformReadsWorldOrLocalPose) {
    Engine::Runtime runtime;
    Engine::Transform& parent = runtime.CreateObject("parent").transform();
    Engine::Transform& child = runtime.CreateObject("child", &parent).transform();
    const glm::quat quarterTurnAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(quarterTurnAboutY);
    parent.SetLocalScale({2, 3, 2});
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(tilt);
    child.SetLocalScale({0.5f, 2, 1});

    const Prs world(child);  // World by default
    // The parent scales local (0, 0, 1) to (0, 0, 2), turns it to (2, 0, 0) and adds its own
    // position, giving (12, 0, 0).
    ExpectNear(world.position, {12, 0, 0});
    // The parent's rotation stands on the left, because the child's tilt is applied first.
    ExpectSameRotation(world.rotation, quarterTurnAboutY * tilt);
    // The expected scale is the product per component: 0.5 * 2, 2 * 3 and 1 * 2.
    ExpectNear(world.scale, {1, 6, 2});

    const Prs local(child, Engine::Space::Self);
    // The local pose is read without any arithmetic, so exact comparison works here.
    EXPECT_EQ(local.position, glm::vec3(0, 0, 1));
    EXPECT_EQ(local.rotation, tilt);
    EXPECT_EQ(local.scale, glm::vec3(0.5f, 2, 1));
}
