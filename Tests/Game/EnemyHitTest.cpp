/*
 * Checks what a hit and a fall do to an enemy: the health number, the sparks, the camera shake and
 * the handover of the body to the ragdoll. The tests call _Hit and _Fall directly and read the
 * results without running a frame. A shake is observed at the far end, as an impulse in the
 * runtime's ImpulseWorld, which names the source it came from. The shake manager is looked for
 * among separate objects, so tests can leave it out, switch it off or replace it without touching
 * the enemy.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Cameras/ImpulseWorld.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Ui/Label.h"
#include "GameFixture.h"
#include "Scripts/EnemyHit.h"
#include "Velnor/Base/Components/SimpleImpulseShakeManager.h"

using Velnor::Zandor::EnemyHit;

namespace {

// An enemy as the levels author it: a health label, sparks, and a figure whose body the ragdoll takes
// over, on a root that carries the ragdoll controller and the hit component.
class EnemyHitTest : public Testing::GameTest {
protected:
    // The root stays inactive until the fields are filled in, so the components wake with their
    // references and health in place. The fixture's pointers are overwritten by each call and
    // refer to the enemy made last.
    EnemyHit& MakeEnemy(std::int32_t health) {
        Engine::SceneObject& root = runtime.CreateObject("Enemy01", nullptr, false);
        Engine::SceneObject& label = runtime.CreateObject("Health", &root.transform());
        numberTxt = &label.AddComponent<Engine::Label>();
        sparks = &runtime.CreateObject("Sparks", &root.transform()).AddComponent<Engine::ParticleSystem>();
        Engine::SceneObject& figure = runtime.CreateObject("Figure", &root.transform());
        body = &figure.AddComponent<Engine::RigidBody>();
        // Before the fall the body is held kinematic and out of collisions; the fall test checks
        // that the ragdoll takes it out of the kinematic state.
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
        figure.AddComponent<Engine::BoxCollider>();
        auto& ragdoll = root.AddComponent<RagdollController>();
        auto& hit = root.AddComponent<EnemyHit>();
        hit.numberTxt = numberTxt;
        hit.health = health;
        hit.sparks = sparks;
        hit.ragdoll = ragdoll;
        root.SetActive(true);
        return hit;
    }

    Engine::Label* numberTxt = nullptr;
    Engine::ParticleSystem* sparks = nullptr;
    Engine::RigidBody* body = nullptr;
};

}  // namespace

TEST_F(EnemyHitTest, TheHealthNumberStepsDownWithEachHitAndStaysAtZero) {
    EnemyHit& enemy = MakeEnemy(2);
    EXPECT_EQ(numberTxt->Text(), "2") << "shown from the start";
    std::vector<std::string> shown;
    // One hit more than the health of 2, to show the number stopping at 0 instead of going to -1.
    for (int hit = 0; hit < 3; ++hit) {
        enemy._Hit();
        shown.emplace_back(numberTxt->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(enemy.Health(), 0);
    EXPECT_FALSE(enemy.HasFallen()) << "the timeline decides when it falls";
}

TEST_F(EnemyHitTest, AHitThrowsSparksAndShakesTheCameraThroughTheShakeManager) {
    runtime.CreateObject("Camera").AddComponent<Engine::Camera>().SetMain(true);
    Engine::SceneObject& shakes = runtime.CreateObject("Shakes", nullptr, false);
    // The source sits below the manager's object and exists before that object is activated, so
    // the manager can find it on waking.
    auto& source = runtime.CreateObject("Hit", &shakes.transform()).AddComponent<Engine::ImpulseSource>();
    shakes.AddComponent<Velnor::Base::SimpleImpulseShakeManager>();
    shakes.SetActive(true);
    EnemyHit& enemy = MakeEnemy(3);

    enemy._Hit();
    EXPECT_TRUE(sparks->IsPlaying());
    const auto& impulses = runtime.Service<Engine::ImpulseWorld>().Impulses();
    ASSERT_EQ(impulses.size(), 1u);
    // Comparing the source shows that the impulse came through the manager's child and not from
    // somewhere else.
    EXPECT_EQ(impulses.back().source, &source);
}

TEST_F(EnemyHitTest, AShakeManagerMadeInactiveShakesNothingUntilActiveAgain) {
    runtime.CreateObject("Camera").AddComponent<Engine::Camera>().SetMain(true);
    Engine::SceneObject& shakes = runtime.CreateObject("Shakes", nullptr, false);
    runtime.CreateObject("Hit", &shakes.transform()).AddComponent<Engine::ImpulseSource>();
    shakes.AddComponent<Velnor::Base::SimpleImpulseShakeManager>();
    shakes.SetActive(true);
    EnemyHit& enemy = MakeEnemy(3);
    const auto& impulses = runtime.Service<Engine::ImpulseWorld>().Impulses();

    enemy._Hit();
    shakes.SetActive(false);
    enemy._Hit();
    // Two hits so far but one impulse: the first landed while the manager was active, the second
    // while it was not.
    EXPECT_EQ(impulses.size(), 1u) << "the inactive manager is not asked";
    shakes.SetActive(true);
    enemy._Hit();
    EXPECT_EQ(impulses.size(), 2u);
}

TEST_F(EnemyHitTest, AShakeManagerMadeAfterTheFirstOneIsGoneTakesTheNextHitsOfEveryEnemy) {
    runtime.CreateObject("Camera").AddComponent<Engine::Camera>().SetMain(true);
    const auto makeManager = [this](const char* name) -> Engine::ImpulseSource& {
        Engine::SceneObject& shakes = runtime.CreateObject(name, nullptr, false);
        auto& source = runtime.CreateObject("Hit", &shakes.transform()).AddComponent<Engine::ImpulseSource>();
        shakes.AddComponent<Velnor::Base::SimpleImpulseShakeManager>();
        shakes.SetActive(true);
        return source;
    };
    Engine::ImpulseSource& first = makeManager("Shakes");
    EnemyHit& enemy = MakeEnemy(3);
    enemy._Hit();
    // The source's parent is the object with the manager, so destroying it takes manager and
    // source away together. The first enemy has already hit through that manager, so a reference
    // kept from then would now be stale.
    Engine::DestroyImmediate(first.transform().Parent()->sceneObject());

    Engine::ImpulseSource& second = makeManager("Shakes again");
    MakeEnemy(3)._Hit();
    const auto& impulses = runtime.Service<Engine::ImpulseWorld>().Impulses();
    ASSERT_FALSE(impulses.empty());
    // The last impulse is compared rather than the count, so it does not matter whether the one
    // from the destroyed source is still listed.
    EXPECT_EQ(impulses.back().source, &second);
}

TEST_F(EnemyHitTest, WithoutAShakeManagerAHitStillCountsAndLogsNothing) {
    EnemyHit& enemy = MakeEnemy(1);
    Engine::Log::Capture log;
    // The shake is optional: with no manager in the runtime the hit must still lower the number
    // from 1 to 0.
    enemy._Hit();
    EXPECT_EQ(numberTxt->Text(), "0");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EnemyHitTest, TheFallHandsTheBodyToTheRagdollPushesItAndHidesTheNumber) {
    EnemyHit& enemy = MakeEnemy(1);
    enemy.fallPush = glm::vec3(0, 1, 2.5f);
    enemy._Hit();
    enemy._Fall();
    EXPECT_TRUE(enemy.HasFallen());
    EXPECT_TRUE(enemy.ragdoll->IsRagdoll());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(numberTxt->sceneObject().ActiveSelf());
    // The push has 2.5 along z, and the limit of 2.0 leaves some room instead of demanding the
    // exact speed.
    EXPECT_GT(body->Velocity().z, 2.0f) << "pushed away from the player";
}
