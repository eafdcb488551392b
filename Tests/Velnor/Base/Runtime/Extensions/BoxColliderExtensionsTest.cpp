/*
 * Checks the conversion of a box collider into a world-space box with centre, half extents and
 * rotation. Each test places the collider's object through its transform, sets the local centre or
 * size and compares the result with values worked out by hand. Scaling, parenting, mirrored axes
 * and a missing collider are covered.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Velnor/Base/Extensions/BoxColliderExtensions.h"

using Engine::BoxCollider;
using Engine::Runtime;
using Velnor::Base::Runtime::Extensions::BoxColliderExtensions;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(BoxColliderExtensions, WorldBoxScalesTheSizeAndMapsTheCentre) {
    Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("box");
    object.transform().SetPosition({5, 0, 0});
    object.transform().SetLocalScale({2, 1, 1});
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    collider.SetSize({2, 2, 2});
    collider.SetCenter({0, 1, 0});

    const auto box = BoxColliderExtensions::GetWorldBox(collider);
    // The local centre (0, 1, 0) is moved by (5, 0, 0). Half the size is (1, 1, 1), and the x
    // scale of 2 doubles its first component.
    ExpectNear(box->center, {5, 1, 0});
    ExpectNear(box->halfExtents, {2, 1, 1});
    EXPECT_EQ(box->rotation, glm::quat(1, 0, 0, 0));
    // Compares the pointers and not the contents, so a caller can change its box without affecting
    // a later result.
    EXPECT_NE(BoxColliderExtensions::GetWorldBox(collider), box);  // a new box every call
}

TEST(BoxColliderExtensions, WorldBoxFollowsParentsAndKeepsNegativeScales) {
    Runtime runtime;
    Engine::Transform& parent = runtime.CreateObject("parent").transform();
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    parent.SetRotation(turn);
    parent.SetLocalScale({1, 1, -3});
    // The child has no transform settings of its own; rotation and scale come from the parent
    // alone.
    Engine::SceneObject& child = runtime.CreateObject("child", &parent);
    BoxCollider& collider = child.AddComponent<BoxCollider>();
    collider.SetCenter({0, 0, 1});

    const auto box = BoxColliderExtensions::GetWorldBox(collider);
    ExpectNear(box->center, {-3, 0, 0});  // (0, 0, 1) scaled to (0, 0, -3), turned to -x
    // The sign of the scale is kept: 0.5 times -3 is -1.5, so code using the box can't assume
    // positive half extents.
    ExpectNear(box->halfExtents, {0.5f, 0.5f, -1.5f});
    // The dot product of two unit quaternions is 1 when they are equal, which compares the
    // rotations with a single tolerance.
    EXPECT_NEAR(glm::dot(box->rotation, turn), 1.0f, 1e-6f);
}

TEST(BoxColliderExtensions, MissingColliderIsAMissingReference) {
    Runtime runtime;
    EXPECT_THROW(BoxColliderExtensions::GetWorldBox(nullptr), Engine::MissingReference);
}
