/*
 * Checks two things about physics components that come from JSON templates: that their authored
 * fields reach the live components, and that building a preloaded template during play takes no
 * Bullet memory from the heap. Each test writes its JSON through the content fixture, loads it as
 * a template typed by one component, and instantiates it. The memory test depends on order, since
 * both templates have to be loaded before the heap count is taken.
 */
#include <gtest/gtest.h>

#include "../Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BulletPool.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"
#include "PhysicsScene.h"

namespace {

// The root carries id 1 so that the wheel can name it as parent through a ref. The wheel has two
// colliders but no rigid body of its own, which makes it the case for attaching to a body higher
// up.
const char* const kCrate = R"({
  "objects": [
    {"id": 1, "name": "Crate", "components": [
      {"id": 2, "type": "Engine::RigidBody", "mass": 3, "drag": 0.5, "angularDrag": 0.25, "useGravity": false,
       "isKinematic": true, "detectCollisions": false},
      {"type": "Engine::BoxCollider", "size": [2, 1, 1], "center": [0, 1, 0], "isTrigger": true}
    ]},
    {"name": "Wheel", "parent": {"ref": 1}, "components": [
      {"type": "Engine::SphereCollider", "radius": 0.25},
      {"type": "Engine::CapsuleCollider", "radius": 0.1, "height": 3, "direction": "Z"}
    ]}
  ]
})";

// Content with the physics types registered as well.
class PhysicsTypes : public Testing::ContentTest {
protected:
    // The JSON names components by strings such as "Engine::RigidBody", so the types are
    // registered here, before a test body loads anything.
    PhysicsTypes() { Engine::RegisterPhysicsTypes(); }
};

}  // namespace

TEST_F(PhysicsTypes, ComponentsLoadTheirAuthoredFields) {
    Write("templates/Crate.template.json", kCrate);
    // Loading as a RigidBody makes Instantiate return the new copy's body, and the other
    // components are then reached from it.
    auto& body =
        Engine::Instantiate(Engine::Assets::LoadTemplate<Engine::RigidBody>("templates/Crate.template.json"));
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.25f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.DetectCollisions());

    auto& box = *body.GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(box.Size(), glm::vec3(2, 1, 1));
    EXPECT_EQ(box.Center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_EQ(box.AttachedRigidBody(), &body);

    // The sphere sits on the child object, so its attached body has to be found by going up to the
    // crate.
    auto* sphere = body.GetComponentInChildren<Engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.25f);
    EXPECT_EQ(sphere->AttachedRigidBody(), &body);
    auto* capsule = body.GetComponentInChildren<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.1f);
    EXPECT_FLOAT_EQ(capsule->Height(), 3.0f);
    EXPECT_EQ(capsule->Direction(), Engine::CapsuleDirection::Z);
}

namespace {

// A level's physics: a floor, two figures with a body each, and a die trigger.
const char* const kArena = R"({
  "objects": [
    {"id": 1, "name": "Arena", "components": [{"type": "Engine::BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Figure", "parent": {"ref": 1}, "position": [0, 2, 0], "components": [
      {"type": "Engine::RigidBody"}, {"type": "Engine::CapsuleCollider", "radius": 0.3, "height": 1.8}
    ]},
    {"name": "Figure", "parent": {"ref": 1}, "position": [2, 2, 0], "components": [
      {"type": "Engine::RigidBody", "isKinematic": true}, {"type": "Engine::SphereCollider"}
    ]},
    {"name": "Die", "parent": {"ref": 1}, "position": [-2, 0.5, 0], "components": [
      {"type": "Engine::BoxCollider", "isTrigger": true}
    ]}
  ]
})";

}  // namespace

// The next level is built while the last one still stands: the loaded templates have set aside the Bullet
// memory that their bodies and colliders take, so building one in play takes none from the heap.
TEST_F(PhysicsTypes, BuildingALoadedTemplateBesideAnotherOnesCopyTakesNoBulletMemoryFromTheHeap) {
    // The same JSON goes under two paths so that the second arena is a template of its own and not
    // another copy of the first.
    Write("templates/Arena.template.json", kArena);
    Write("templates/NextArena.template.json", kArena);
    const auto arena = Engine::Assets::LoadTemplate<Engine::BoxCollider>("templates/Arena.template.json");
    const auto next = Engine::Assets::LoadTemplate<Engine::BoxCollider>("templates/NextArena.template.json");
    Engine::Instantiate(arena, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    PhysicsTesting::Steps(runtime, 20);
    // The baseline is taken after both loads and after the first arena has run, so what follows is
    // due to the second arena alone.
    const std::size_t fromHeap = Engine::BulletPool::FromHeap();
    // The floor is 20 deep, so the first arena spans z -10 to 10 and this one 40 to 60, and the
    // two never touch.
    Engine::Instantiate(next, glm::vec3(0, 0, 50), glm::quat(1, 0, 0, 0));
    PhysicsTesting::Steps(runtime, 20);
    EXPECT_EQ(Engine::BulletPool::FromHeap(), fromHeap);
}
