/*
 * Checks the lookup of a component starting from a collider, where the search happens on the
 * object of the attached rigid body and not on the collider's own. The output reference is set on
 * success and cleared on failure. A collider without a body is an ordinary failure, while a null
 * collider throws.
 */
#include <gtest/gtest.h>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Velnor/Base/Extensions/ColliderExtension.h"

using Engine::BoxCollider;
using Engine::Ref;
using Engine::RigidBody;
using Engine::Runtime;
using Engine::SceneObject;
using Velnor::Base::Runtime::Extensions::ColliderExtension;

namespace {

// An empty component type that no engine object carries by itself, so a match can only come from a
// test adding it.
class Marker : public Engine::Component {};

}  // namespace

TEST(ColliderExtension, FindsTheComponentOnTheAttachedBodysObject) {
    Runtime runtime;
    SceneObject& body = runtime.CreateObject("body");
    body.AddComponent<RigidBody>().SetUseGravity(false);
    Marker& marker = body.AddComponent<Marker>();
    // The part has no rigid body of its own, so its collider attaches to the one on the parent.
    SceneObject& part = runtime.CreateObject("part", &body.transform());
    part.AddComponent<Marker>();  // on the collider's object, not the body's
    BoxCollider& collider = part.AddComponent<BoxCollider>();

    Ref<Marker> value;
    EXPECT_TRUE(ColliderExtension::TryGetComponentOnBody<Marker>(collider, value));
    // Comparing addresses tells the body's marker from the one on the part; the return value alone
    // would accept either.
    EXPECT_EQ(value, &marker);

    Ref<Engine::SphereCollider> missing;
    EXPECT_FALSE(ColliderExtension::TryGetComponentOnBody<Engine::SphereCollider>(collider, missing));
    EXPECT_EQ(missing, nullptr);
}

TEST(ColliderExtension, StaticColliderHasNoBodyToSearch) {
    Runtime runtime;
    SceneObject& wall = runtime.CreateObject("wall");
    wall.AddComponent<Marker>();
    BoxCollider& collider = wall.AddComponent<BoxCollider>();

    // Starts out filled with a marker that does exist on the wall, so the null check below proves
    // that the failed lookup clears it.
    Ref<Marker> value(wall.GetComponent<Marker>());
    EXPECT_FALSE(ColliderExtension::TryGetComponentOnBody<Marker>(collider, value));
    EXPECT_EQ(value, nullptr);
}

TEST(ColliderExtension, MissingColliderIsAMissingReference) {
    Runtime runtime;
    Ref<Marker> value;
    EXPECT_THROW(ColliderExtension::TryGetComponentOnBody<Marker>(nullptr, value), Engine::MissingReference);
}
