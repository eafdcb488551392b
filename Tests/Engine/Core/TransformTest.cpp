/*
 * Checks the transform hierarchy: how local poses combine into world poses, and how parents,
 * sibling order and name lookup behave. World poses are cached and worked out from the chain of
 * parents, so several tests read a pose, change something above it and read it again. Expected
 * positions are small enough to follow by hand, with a quarter turn about y as the only rotation
 * besides identity. Objects live in a runtime local to each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

using Engine::Runtime;
using Engine::Transform;
using Engine::TransformList;

namespace {

// Compares each axis with a tolerance, since the quarter turn leaves small rounding errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Turns +z to +x, and +x to -z.
const glm::quat kQuarterTurnAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

}  // namespace

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").transform();
    Transform& child = runtime.CreateObject("child", &parent).transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(kQuarterTurnAboutY);
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.Position(), {12, 0, 0});  // forward (0,0,1) turns to +x, scaled by 2
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());

    // Setting a world position solves for the local one: (10, 4, 0) less the parent's (10, 0, 0)
    // is (0, 4, 0), the turn about y leaves that alone, and dividing by scale 2 gives (0, 2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    // glm takes w first, so this is the identity. The child must turn against its parent to face
    // +z in the world.
    child.SetRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.Forward(), {0, 0, 1});
}

TEST(Transform, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").transform();
    parent.SetLocalPosition({5, 0, 0});
    Transform& a = runtime.CreateObject("a").transform();
    Transform& b = runtime.CreateObject("b").transform();
    a.SetLocalPosition({1, 1, 1});
    b.SetLocalPosition({1, 1, 1});

    // Keeping the world pose changes the local position to (-4, 1, 1). The call below keeps the
    // local (1, 1, 1) instead, which lands at (6, 1, 1).
    a.SetParent(&parent);
    b.SetParent(&parent, false);
    ExpectNear(a.Position(), {1, 1, 1});
    ExpectNear(b.Position(), {6, 1, 1});
    EXPECT_EQ(parent.Children(), (TransformList{&a, &b}));
    // Objects given a parent leave the scene's root list; clearing the parent later puts them back
    // at its end.
    EXPECT_EQ(runtime.ActiveScene().Roots(), (TransformList{&parent}));

    a.SetParent(nullptr);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(runtime.ActiveScene().Roots().back(), &a);
}

TEST(Transform, ParentingUnderItselfOrADescendantFails) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    Transform& child = runtime.CreateObject("child", &root).transform();
    // Either call would close a loop in the hierarchy. The refused calls must leave the existing
    // parent link as it was.
    EXPECT_THROW(root.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
    EXPECT_EQ(child.Parent(), &root);
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    Runtime runtime;
    auto& hidden = runtime.CreateObject("hidden", nullptr, false);
    auto& object = runtime.CreateObject("object");
    object.transform().SetParent(&hidden.transform());
    // The object keeps its own flag and is inactive only through its parent.
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(object.ActiveInHierarchy());
}

TEST(Transform, SiblingOrderCanBeReadAndMoved) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    Transform& a = runtime.CreateObject("a", &root).transform();
    Transform& b = runtime.CreateObject("b", &root).transform();
    Transform& c = runtime.CreateObject("c", &root).transform();

    EXPECT_EQ(c.SiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(root.Children(), (TransformList{&c, &a, &b}));
    // From c, a, b this restores a, b, c, and moving a to index 1 then gives b, a, c.
    c.SetAsLastSibling();
    a.SetSiblingIndex(1);
    EXPECT_EQ(root.Children(), (TransformList{&b, &a, &c}));
    b.SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(&root.GetChild(2), &b);
    // Reading past the end throws, unlike moving to an index past the end, which is clamped.
    EXPECT_THROW(root.GetChild(3), std::out_of_range);
}

TEST(Transform, FindLooksUpDirectChildrenAndPathsByExactName) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    Transform& arm = runtime.CreateObject("Arm", &root).transform();
    Transform& hand = runtime.CreateObject("Hand", &arm).transform();

    EXPECT_EQ(root.Find("Arm"), &arm);
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    // A bare name is looked up among direct children only, so the grandchild needs its path. Case
    // matters too.
    EXPECT_EQ(root.Find("Hand"), nullptr);
    EXPECT_EQ(root.Find("arm"), nullptr);
    EXPECT_EQ(&hand.Root(), &root);
    EXPECT_TRUE(hand.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(hand));
}

TEST(Transform, LayersOutsideTheThirtyTwoAreRefused) {
    Runtime runtime;
    auto& object = runtime.CreateObject("object");
    // Valid layers run from 0 to 31.
    object.SetLayer(31);
    EXPECT_EQ(object.Layer(), 31);
    EXPECT_THROW(object.SetLayer(32), std::out_of_range);
    EXPECT_THROW(object.SetLayer(-1), std::out_of_range);
}

TEST(Transform, CachedWorldPoseFollowsEveryChangeAboveIt) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    Transform& middle = runtime.CreateObject("middle", &root).transform();
    Transform& leaf = runtime.CreateObject("leaf", &middle).transform();
    leaf.SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.Position(), {1, 0, 0});

    // Each change above the leaf, made after its pose was read, shows in the next read.
    root.SetLocalPosition({0, 5, 0});
    ExpectNear(leaf.Position(), {1, 5, 0});
    middle.SetLocalRotation(kQuarterTurnAboutY);
    // The turn takes the leaf's offset (1, 0, 0) to (0, 0, -1), and the root adds its height of 5.
    ExpectNear(leaf.Position(), {0, 5, -1});
    root.SetLocalScale({3, 3, 3});
    // The root's scale stretches the offset below it to -3 but not its own position, so y stays 5.
    ExpectNear(leaf.Position(), {0, 5, -3});
    ExpectNear(leaf.LossyScale(), {3, 3, 3});
    // Two changes in a row without a read in between: the second must not be lost.
    root.SetLocalPosition({0, 0, 0});
    middle.SetLocalRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(leaf.Position(), {3, 0, 0});
    ExpectNear(leaf.InverseTransformPoint({3, 0, 0}), {0, 0, 0});

    Transform& other = runtime.CreateObject("other").transform();
    other.SetLocalPosition({0, 0, 7});
    // With the local pose kept, the middle drops the old root's scale of 3 and takes on the new
    // parent's position: 1 along x and 7 along z.
    middle.SetParent(&other, false);
    ExpectNear(leaf.Position(), {1, 0, 7});
}

TEST(Transform, VersionChangesOnlyWhenItOrATransformAboveItChanges) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").transform();
    Transform& child = runtime.CreateObject("child", &parent).transform();
    Transform& sibling = runtime.CreateObject("sibling").transform();

    // The version is a stamp to compare for equality, so a caller can tell whether a world pose
    // may have changed since it last looked.
    const std::uint64_t before = child.Version();
    sibling.SetLocalPosition({1, 2, 3});
    EXPECT_EQ(child.Version(), before);
    parent.SetLocalPosition({1, 0, 0});
    const std::uint64_t afterParent = child.Version();
    EXPECT_NE(afterParent, before);
    child.SetLocalRotation(kQuarterTurnAboutY);
    EXPECT_NE(child.Version(), afterParent);
    // Changes travel downwards only: moving the child must leave the parent's version alone.
    const std::uint64_t parentVersion = parent.Version();
    child.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(parent.Version(), parentVersion);
}
