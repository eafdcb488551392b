/*
 * Exercises lookups that start from a component, using small object trees built in a fresh Runtime
 * for each test. The component stands for the object it sits on, and the tests pin which objects a
 * search visits, in which order, and how inactive objects and destroyed components affect it.
 * Results are compared with the addresses of the components added during setup, so finding another
 * component of the same type is not enough.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Extensions/ComponentExtensions.h"

using Engine::Ref;
using Engine::Runtime;
using Engine::SceneObject;
using Velnor::Base::Runtime::Extensions::ComponentExtensions;

namespace {

// Empty component types that differ only in their type, so that a lookup can be seen to match one
// and miss the other.
class Marker : public Engine::Component {};
class OtherMarker : public Engine::Component {};

}  // namespace

TEST(ComponentExtensions, CompareLayerAndHasComponentLookAtTheComponentsObject) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("object");
    object.SetLayer(7);
    Marker& marker = object.AddComponent<Marker>();
    EXPECT_TRUE(ComponentExtensions::CompareLayer(marker, 7));
    EXPECT_FALSE(ComponentExtensions::CompareLayer(marker, 0));
    // A transform is a component too, so it can be passed here to ask about its object.
    EXPECT_TRUE(ComponentExtensions::HasComponent<Marker>(object.transform()));
    EXPECT_FALSE(ComponentExtensions::HasComponent<OtherMarker>(marker));
}

TEST(ComponentExtensions, TryGetLookupsStartAtTheComponentsObject) {
    Runtime runtime;
    SceneObject& parent = runtime.CreateObject("parent");
    // The last argument leaves the child inactive, which is what separates the two downward
    // searches below.
    SceneObject& child = runtime.CreateObject("child", &parent.transform(), false);
    Marker& onParent = parent.AddComponent<Marker>();
    OtherMarker& onChild = child.AddComponent<OtherMarker>();

    Ref<OtherMarker> down;
    // The only OtherMarker sits on the inactive child, so the default search fails and leaves the
    // reference null; passing true reaches it.
    EXPECT_FALSE(ComponentExtensions::TryGetComponentInChildren<OtherMarker>(onParent, down));
    EXPECT_EQ(down, nullptr);
    EXPECT_TRUE(ComponentExtensions::TryGetComponentInChildren<OtherMarker>(onParent, down, true));
    EXPECT_EQ(down, &onChild);

    Ref<Marker> up;
    EXPECT_TRUE(ComponentExtensions::TryGetComponentInParent<Marker>(onChild, up));  // the parent is active
    EXPECT_EQ(up, &onParent);
}

TEST(ComponentExtensions, DirectChildrenLookupsSkipOwnObjectAndDeeperDescendants) {
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    root.AddComponent<Marker>();
    SceneObject& plain = runtime.CreateObject("plain", &root.transform());
    // This Marker two levels down and the one on root itself are decoys: counting either would
    // push the total below past 2.
    runtime.CreateObject("grandchild", &plain.transform()).AddComponent<Marker>();
    SceneObject& inactive = runtime.CreateObject("inactive", &root.transform(), false);
    Marker& inactiveMarker = inactive.AddComponent<Marker>();
    SceneObject& twice = runtime.CreateObject("twice", &root.transform());
    Marker& firstOfTwo = twice.AddComponent<Marker>();
    twice.AddComponent<Marker>();

    // The plain child is passed over because it has no Marker of its own, and the inactive child
    // counts without any flag being passed.
    EXPECT_EQ(ComponentExtensions::GetComponentInDirectChildren<Marker>(root.transform()), &inactiveMarker);
    const std::vector<Ref<Marker>> all =
        ComponentExtensions::GetComponentsInDirectChildren<Marker>(root.transform());
    // The last child holds two Markers but contributes only its first, so three direct children
    // give two results. ASSERT stops the test here, before the indexing below could run past a
    // shorter list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &inactiveMarker);
    EXPECT_EQ(all[1], &firstOfTwo);

    // Sibling order, not creation order, decides.
    twice.transform().SetAsFirstSibling();
    EXPECT_EQ(ComponentExtensions::GetComponentInDirectChildren<Marker>(root.transform()), &firstOfTwo);
}

TEST(ComponentExtensions, DirectChildrenLookupsFindNothingWithoutMatches) {
    Runtime runtime;
    SceneObject& root = runtime.CreateObject("root");
    runtime.CreateObject("child", &root.transform());
    EXPECT_EQ(ComponentExtensions::GetComponentInDirectChildren<Marker>(root.transform()), nullptr);
    EXPECT_TRUE(ComponentExtensions::GetComponentsInDirectChildren<Marker>(root.transform()).empty());
}

TEST(ComponentExtensions, MissingComponentIsAMissingReference) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("object");
    Marker& marker = object.AddComponent<Marker>();
    // Taken before the destroy, so it refers to a component that did exist instead of starting out
    // null.
    const Ref<Engine::Component> destroyed(marker);
    Engine::DestroyImmediate(marker);

    // Serves only as the out argument: for a missing source the TryGet forms must throw, not
    // return false.
    Ref<Marker> value;
    EXPECT_THROW(ComponentExtensions::CompareLayer(destroyed, 0), Engine::MissingReference);
    EXPECT_THROW(ComponentExtensions::HasComponent<Marker>(destroyed), Engine::MissingReference);
    EXPECT_THROW(ComponentExtensions::TryGetComponentInChildren<Marker>(destroyed, value),
                 Engine::MissingReference);
    EXPECT_THROW(ComponentExtensions::TryGetComponentInParent<Marker>(destroyed, value),
                 Engine::MissingReference);
    EXPECT_THROW(ComponentExtensions::GetComponentInDirectChildren<Marker>(destroyed),
                 Engine::MissingReference);
    EXPECT_THROW(ComponentExtensions::GetComponentsInDirectChildren<Marker>(destroyed),
                 Engine::MissingReference);
}
