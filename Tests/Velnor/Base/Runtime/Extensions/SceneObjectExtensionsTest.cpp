/*
 * Exercises the helpers that start from a scene object: comparing its layer, looking for
 * components on it and up or down the hierarchy, and adding a component on demand. Each test
 * builds its own Runtime and objects. The searches are checked for which components count: a
 * destroyed one no longer does, and one on an inactive object does only when the flag is passed.
 */
#include <gtest/gtest.h>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Extensions/SceneObjectExtensions.h"

using Engine::Ref;
using Engine::Runtime;
using Engine::SceneObject;
using Velnor::Base::Runtime::Extensions::SceneObjectExtensions;

namespace {

// Two empty types, so that a lookup for one can be shown to ignore the other.
class Marker : public Engine::Component {};
class OtherMarker : public Engine::Component {};

}  // namespace

TEST(SceneObjectExtensions, CompareLayerTestsTheObjectsLayer) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("object");
    object.SetLayer(5);
    EXPECT_TRUE(SceneObjectExtensions::CompareLayer(object, 5));
    EXPECT_FALSE(SceneObjectExtensions::CompareLayer(object, 4));
}

TEST(SceneObjectExtensions, HasComponentSeesOnlyLiveComponentsOfTheType) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("object");
    Marker& marker = object.AddComponent<Marker>();
    EXPECT_TRUE(SceneObjectExtensions::HasComponent<Marker>(object));
    EXPECT_FALSE(SceneObjectExtensions::HasComponent<OtherMarker>(object));

    // The destroy takes effect at once, so the very next lookup must already miss the Marker.
    Engine::DestroyImmediate(marker);
    EXPECT_FALSE(SceneObjectExtensions::HasComponent<Marker>(object));
}

TEST(SceneObjectExtensions, TryGetLookupsHonourTheIncludeInactiveFlag) {
    Runtime runtime;
    SceneObject& parent = runtime.CreateObject("parent");
    SceneObject& child = runtime.CreateObject("child", &parent.transform());
    Marker& onParent = parent.AddComponent<Marker>();
    OtherMarker& onChild = child.AddComponent<OtherMarker>();

    Ref<OtherMarker> down;
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentInChildren<OtherMarker>(parent, down));
    EXPECT_EQ(down, &onChild);
    Ref<Marker> up;
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentInParent<Marker>(child, up));
    EXPECT_EQ(up, &onParent);

    child.SetActive(false);
    // The reference still holds onChild from the search above, so this also shows that a failed
    // search resets it to null.
    EXPECT_FALSE(SceneObjectExtensions::TryGetComponentInChildren<OtherMarker>(parent, down));
    EXPECT_EQ(down, nullptr);
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentInChildren<OtherMarker>(parent, down, true));
    EXPECT_EQ(down, &onChild);

    // Both objects are inactive from here on. The upward search now fails by default and clears
    // its earlier result, until the flag lets it reach the parent's Marker again.
    parent.SetActive(false);
    EXPECT_FALSE(SceneObjectExtensions::TryGetComponentInParent<Marker>(child, up));
    EXPECT_EQ(up, nullptr);
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentInParent<Marker>(child, up, true));
    EXPECT_EQ(up, &onParent);
}

TEST(SceneObjectExtensions, AddOrGetComponentAddsOnlyWhenMissing) {
    Runtime runtime;
    SceneObject& object = runtime.CreateObject("object");
    Marker& added = SceneObjectExtensions::AddOrGetComponent<Marker>(object);
    // Comparing addresses shows that the second call returns the existing Marker; the count of one
    // below rules out an extra one added on the side.
    EXPECT_EQ(&SceneObjectExtensions::AddOrGetComponent<Marker>(object), &added);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);
}

TEST(SceneObjectExtensions, MissingObjectIsAMissingReference) {
    Runtime runtime;
    // A default-constructed reference refers to no object, and the helpers must throw for it
    // instead of reporting that nothing was found.
    const Ref<SceneObject> none;
    Ref<Marker> value;
    EXPECT_THROW(SceneObjectExtensions::CompareLayer(none, 0), Engine::MissingReference);
    EXPECT_THROW(SceneObjectExtensions::HasComponent<Marker>(none), Engine::MissingReference);
    EXPECT_THROW(SceneObjectExtensions::TryGetComponentInChildren<Marker>(none, value),
                 Engine::MissingReference);
    EXPECT_THROW(SceneObjectExtensions::TryGetComponentInParent<Marker>(none, value),
                 Engine::MissingReference);
    EXPECT_THROW(SceneObjectExtensions::AddOrGetComponent<Marker>(none), Engine::MissingReference);
}
