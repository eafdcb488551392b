/*
 * Checks how an enemy reacts to two bus events, one that shows its outlines and one that removes
 * its gun. On creation the enemy gathers the outlines of its active parts and switches them off;
 * the show event later switches that same list back on. Listening begins with the first frame, so
 * tests that expect a reaction run one before raising anything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Rendering/Outline.h"
#include "GameFixture.h"
#include "Scripts/EnemyOne.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Base::CentralBus;
using Velnor::Zandor::EnemyOne;
namespace Events = Velnor::Events;

namespace {

// An enemy with authored outlines on itself, on an active child and on an inactive child, and a gun.
class EnemyOneTest : public Testing::GameTest {
protected:
    EnemyOneTest() { Make(); }

    Engine::SceneObject& Make() {
        // Built inactive so that the child parts and the gun reference are in place when the enemy
        // wakes and gathers its outlines. Each call points the fixture's members at the new enemy.
        Engine::SceneObject& object = runtime.CreateObject("Enemy01", nullptr, false);
        own = &object.AddComponent<Engine::Outline>();
        body = &runtime.CreateObject("Body", &object.transform()).AddComponent<Engine::Outline>();
        hidden = &runtime.CreateObject("Hidden", &object.transform(), false).AddComponent<Engine::Outline>();
        gun = &runtime.CreateObject("Gun", &object.transform());
        enemy = &object.AddComponent<EnemyOne>();
        enemy->gun = gun->transform();
        object.SetActive(true);
        return object;
    }

    std::vector<bool> Enabled() const { return {own->Enabled(), body->Enabled(), hidden->Enabled()}; }

    Engine::Outline* own;
    Engine::Outline* body;
    Engine::Outline* hidden;
    Engine::SceneObject* gun;
    EnemyOne* enemy;
};

}  // namespace

TEST_F(EnemyOneTest, SwitchesOffTheOutlinesOfItsActivePartsWhenCreated) {
    // The third outline stays on because its object was inactive at creation, so the enemy neither
    // collected it nor switched it off.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
    ASSERT_EQ(enemy->Outlines().size(), 2u);
    EXPECT_EQ(enemy->Outlines()[0].Get(), own);
    EXPECT_EQ(enemy->Outlines()[1].Get(), body);
}

TEST_F(EnemyOneTest, StartsListeningOnceBeforeItsFirstFrame) {
    CentralBus::Raise(Events::Enemy01ShowOutline{});
    CentralBus::Raise(Events::Enemy01RemoveGun{});
    // Events raised before the first frame are lost, not kept for later: the outlines remain off
    // and the gun remains up.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(gun->ActiveSelf());
    Run(1);
    CentralBus::Raise(Events::Enemy01ShowOutline{});
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(EnemyOneTest, ShowOutlineSwitchesOnOnlyItsOwnOutlinesForGood) {
    // Switched off by hand, since an outline that is already on could not show whether the event
    // had touched it.
    hidden->SetEnabled(false);
    Run(1);
    CentralBus::Raise(Events::Enemy01ShowOutline{});
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false}))
        << "a part inactive at creation is not switched";
    CentralBus::Raise(Events::Enemy01RemoveGun{});
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false}));
}

TEST_F(EnemyOneTest, RemovingTheGunTwiceIsHarmless) {
    Run(1);
    Engine::Log::Capture log;
    CentralBus::Raise(Events::Enemy01RemoveGun{});
    EXPECT_FALSE(gun->ActiveSelf());
    CentralBus::Raise(Events::Enemy01RemoveGun{});
    EXPECT_FALSE(gun->ActiveSelf());
    EXPECT_TRUE(log.Entries().empty());
}

// As a level built again: the enemy's outline list takes the storage the destroyed one left.
TEST_F(EnemyOneTest, AnEnemyMadeAgainAfterOneWasDestroyedAllocatesNothing) {
    // Two uncounted rounds of destroying and building let storage that is allocated once and then
    // reused come into being before the counter starts.
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(enemy->sceneObject());
        Run(1);
        Make();
    }
    const Testing::AllocationCounter counter;
    Engine::Destroy(enemy->sceneObject());
    Run(1);
    Make();
    EXPECT_EQ(counter.Count(), 0u);
    // The rebuilt enemy must also have gathered its outlines afresh, so the saving does not come
    // from skipping that work.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true}));
}
