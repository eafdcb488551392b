/*
 * Checks the Transform helpers against real scene hierarchies: finding a component by child path,
 * recursive layer and sorting-layer writes, a scale write on one axis, and pose copies in world or
 * local space. The tests build a local Runtime, create objects in it and read the results back
 * through the objects' own getters. The pose tests share MovedParent, whose shifted and turned
 * frame makes a mix-up of local and world values show up as wrong numbers. An empty Ref must lead
 * to MissingReference, while a child that exists but lacks the component gives a null pointer.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Velnor/Base/Extensions/TransformExtensions.h"
#include "Velnor/Base/Values/PositionAndRotation.h"

using Engine::Ref;
using Engine::Runtime;
using Engine::SceneObject;
using Engine::Transform;
using Velnor::Base::Runtime::Extensions::TransformExtensions;

namespace {

// An empty component type that an object has only if a test adds it, so Find can be tried on a
// child that lacks it.
class Marker : public Engine::Component {};

// World positions pass through a parent's rotation in floating point, so the components are
// compared within a tolerance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// For unit quaternions the dot product is 1 or -1 when both describe the same rotation, since q
// and -q turn alike; the absolute value accepts both. The dot is the cosine of half the angle
// between them, so 1e-5 lets through a difference of about half a degree.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// A parent moved and turned away from the origin, so that local and world poses differ.
Transform& MovedParent(Runtime& runtime, const char* name) {
    Transform& parent = runtime.CreateObject(name).transform();
    parent.SetPosition({10, 0, 0});
    // A quarter turn about y carries local +z onto world +x, and local +x onto world -z.
    parent.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    return parent;
}

}  // namespace

TEST(TransformExtensions, FindReturnsTheComponentOnTheNamedChild) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    SceneObject& arm = runtime.CreateObject("arm", &root);
    SceneObject& hand = runtime.CreateObject("hand", &arm.transform());
    Marker& marker = hand.AddComponent<Marker>();

    // The slash goes down one level per name: from root to arm, then to hand.
    EXPECT_EQ(TransformExtensions::Find<Marker>(root, "arm/hand"), &marker);
    EXPECT_EQ(TransformExtensions::Find<Marker>(root, "arm"), nullptr);  // the child has no Marker
    EXPECT_EQ(TransformExtensions::Find<Transform>(root, "arm"), &arm.transform());
}

TEST(TransformExtensions, FindWithoutSuchChildIsAMissingReference) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").transform();
    runtime.CreateObject("arm", &root);
    // The exception is caught by hand because its text is checked too: it must quote both the
    // starting object and the name that was looked for.
    try {
        TransformExtensions::Find<Marker>(root, "Arm");  // names are case-sensitive
        FAIL() << "expected Engine::MissingReference";
    } catch (const Engine::MissingReference& error) {
        EXPECT_STREQ(error.what(), "TransformExtensions::Find: 'root' has no child named 'Arm'");
    }
    EXPECT_THROW(TransformExtensions::Find<Marker>(root, "hand"), Engine::MissingReference);
}

TEST(TransformExtensions, SetLayerRecursiveReachesEveryDescendant) {
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    // The false makes this object inactive. Since deep hangs below it, the walk has to pass
    // through an inactive object to reach deep.
    SceneObject& inactive = runtime.CreateObject("inactive", &root.transform(), false);
    SceneObject& deep = runtime.CreateObject("deep", &inactive.transform());
    SceneObject& other = runtime.CreateObject("other", &root.transform());
    SceneObject& outside = runtime.CreateObject("outside");

    TransformExtensions::SetLayerRecursive(root.transform(), 9);
    for (const SceneObject* object : {&root, &inactive, &deep, &other}) {
        SCOPED_TRACE(object->Name());
        EXPECT_EQ(object->Layer(), 9);
    }
    EXPECT_EQ(outside.Layer(), 0);

    // Layer 32 is refused, and the 9 from the earlier call is still in place on the root and on
    // its grandchild.
    EXPECT_THROW(TransformExtensions::SetLayerRecursive(root.transform(), 32), std::out_of_range);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(deep.Layer(), 9);
}

TEST(TransformExtensions, SetLocalScaleXKeepsYAndZ) {
    Runtime runtime;
    Transform& transform = runtime.CreateObject("object").transform();
    transform.SetLocalScale({2, 3, 4});
    TransformExtensions::SetLocalScaleX(transform, -1);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(-1, 3, 4));
}

TEST(TransformExtensions, PoseCopiesUseTheOtherTransformsWorldPose) {
    Runtime runtime;
    Transform& source = runtime.CreateObject("source", &MovedParent(runtime, "sourceParent")).transform();
    source.SetLocalPosition({0, 1, 2});
    const glm::quat sourceRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    source.SetLocalRotation(sourceRotation);
    const glm::vec3 worldPosition = source.Position();
    const glm::quat worldRotation = source.Rotation();
    // The parent turns local (0, 1, 2) into (2, 1, 0), and its own x of 10 makes that (12, 1, 0).
    ExpectNear(worldPosition, {12, 1, 0});

    Transform& targetParent = MovedParent(runtime, "targetParent");
    // This parent keeps the quarter turn but sits elsewhere, so copying the source's local values
    // would give a different world pose.
    targetParent.SetPosition({-5, 0, 0});
    Transform& target = runtime.CreateObject("target", &targetParent).transform();

    TransformExtensions::SetPositionAndRotation(target, source);
    ExpectNear(target.Position(), worldPosition);
    ExpectSameRotation(target.Rotation(), worldRotation);

    // The world pose lands in the local fields, whatever the parent.
    TransformExtensions::SetLocalPositionAndRotation(target, source);
    // The world-space copy above left the local position at about (0, 1, 17), so (12, 1, 0) here
    // shows that no conversion into the parent's space took place.
    ExpectNear(target.LocalPosition(), worldPosition);
    ExpectSameRotation(target.LocalRotation(), worldRotation);
}

TEST(TransformExtensions, SetPositionAndRotationFromARecordIsInWorldSpace) {
    Runtime runtime;
    Transform& target = runtime.CreateObject("target", &MovedParent(runtime, "parent")).transform();
    const glm::quat rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    TransformExtensions::SetPositionAndRotation(
        target, Velnor::Base::Values::PositionAndRotation({1, 2, 3}, rotation));
    ExpectNear(target.Position(), {1, 2, 3});
    ExpectSameRotation(target.Rotation(), rotation);
}

TEST(TransformExtensions, MissingTransformIsAMissingReference) {
    Runtime runtime;
    Transform& present = runtime.CreateObject("present").transform();
    // A default-constructed Ref refers to nothing. It takes the place of the target below and, in
    // the pose copies, of the source as well, since either one can be missing.
    const Ref<Transform> none;
    EXPECT_THROW(TransformExtensions::Find<Marker>(none, "a"), Engine::MissingReference);
    EXPECT_THROW(TransformExtensions::SetLayerRecursive(none, 1), Engine::MissingReference);
    EXPECT_THROW(TransformExtensions::SetLocalScaleX(none, 1), Engine::MissingReference);
    EXPECT_THROW(TransformExtensions::SetPositionAndRotation(none, present), Engine::MissingReference);
    EXPECT_THROW(TransformExtensions::SetPositionAndRotation(present, none), Engine::MissingReference);
    EXPECT_THROW(TransformExtensions::SetLocalPositionAndRotation(none, present), Engine::MissingReference);
    EXPECT_THROW(TransformExtensions::SetLocalPositionAndRotation(present, none), Engine::MissingReference);
    // The record holds the pose itself, so in this form only the target can be missing.
    EXPECT_THROW(
        TransformExtensions::SetPositionAndRotation(none, Velnor::Base::Values::PositionAndRotation()),
        Engine::MissingReference);
}

// Unlike SetLayerRecursive, this walk changes nothing on an inactive child: the hidden renderer
// still reports Default. The starting object's own renderer is included.
TEST(TransformExtensions, SetSortingLayerRecursiveLeavesRenderersOnInactiveObjectsAlone) {
    Engine::Runtime runtime;
    auto& root = runtime.CreateObject("root");
    auto& shown = runtime.CreateObject("shown", &root.transform());
    auto& hidden = runtime.CreateObject("hidden", &root.transform(), false);
    auto& rootRenderer = root.AddComponent<Engine::MeshRenderer>();
    auto& shownRenderer = shown.AddComponent<Engine::MeshRenderer>();
    auto& hiddenRenderer = hidden.AddComponent<Engine::MeshRenderer>();

    TransformExtensions::SetSortingLayerRecursive(Engine::Ref<Engine::Transform>(root.transform()), "Front");
    EXPECT_EQ(rootRenderer.SortingLayerName(), "Front");
    EXPECT_EQ(shownRenderer.SortingLayerName(), "Front");
    EXPECT_EQ(hiddenRenderer.SortingLayerName(), "Default");
}
