/*
 * Checks how a Loot answers the TimelineWaitForLoot event on the CentralBus: it lights its outline
 * when the event carries its own index, does so without allocating, and stops answering once
 * destroyed. MakeLoot builds the loot under test and runs one frame; the tests then raise the
 * events by hand, with no director involved, and read the outline.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"
#include "GameFixture.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Loot.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Base::CentralBus;
using Velnor::Events::TimelineWaitForLoot;
using Velnor::Zandor::Loot;

namespace {

class LootTest : public Testing::GameTest {
protected:
    // A loot with a renderer of its own and one on an inactive child.
    Loot& MakeLoot(int index) {
        // Created inactive so that the renderers and lootIndex are in place before the loot first
        // becomes active. The part is switched off by its own flag, so it stays inactive when the
        // loot is activated.
        Engine::SceneObject& object = runtime.CreateObject("Loot", nullptr, false);
        body = &object.AddComponent<Engine::MeshRenderer>();
        Engine::SceneObject& part = runtime.CreateObject("Part", &object.transform(), false);
        part.SetActive(false);
        hiddenPart = &part.AddComponent<Engine::MeshRenderer>();
        Loot& loot = object.AddComponent<Loot>();
        loot.lootIndex = index;
        object.SetActive(true);
        Run(1);
        return loot;
    }

    // Both point at the renderers of the loot made last; another MakeLoot call overwrites them.
    Engine::MeshRenderer* body = nullptr;
    Engine::MeshRenderer* hiddenPart = nullptr;
};

}  // namespace

TEST_F(LootTest, LightsUpInGreenOnlyAtItsOwnLootPoint) {
    Loot& loot = MakeLoot(1);
    CentralBus::Raise(TimelineWaitForLoot(0));
    EXPECT_FALSE(loot.LitOutline());
    ASSERT_NE(loot.GetComponent<Engine::Outline>(), nullptr) << "added with the loot";
    EXPECT_FALSE(loot.GetComponent<Engine::Outline>()->Enabled()) << "and off until its loot point";

    CentralBus::Raise(TimelineWaitForLoot(1));
    ASSERT_TRUE(loot.LitOutline());
    const Engine::Outline& outline = *loot.LitOutline();
    EXPECT_EQ(loot.GetComponent<Engine::Outline>(), &outline);
    EXPECT_EQ(outline.RenderStyle(), Engine::OutlineRenderStyle::FrontAndBack);
    EXPECT_FALSE(outline.BackEnabled());
    EXPECT_TRUE(outline.DrawsFront());
    EXPECT_FALSE(outline.DrawsBack());
    EXPECT_EQ(outline.FrontColor(), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(outline.Outlines(*body));
    EXPECT_TRUE(outline.Outlines(*hiddenPart)) << "inactive descendants' renderers are outlined too";
    EXPECT_TRUE(outline.Enabled());

    Run(3);
    EXPECT_TRUE(loot.LitOutline()->Enabled()) << "the outline stays on";
}

TEST_F(LootTest, LightingUpAllocatesNothing) {
    MakeLoot(1);
    // The loot under test is the second one; the first answers event 1, so one full raise has
    // already happened when counting starts.
    Loot& loot = MakeLoot(2);
    CentralBus::Raise(TimelineWaitForLoot(1));  // an earlier loot point, as in a level
    Run(1);
    const Testing::AllocationCounter counter;
    CentralBus::Raise(TimelineWaitForLoot(2));
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(loot.LitOutline());
}

TEST_F(LootTest, ADestroyedLootNoLongerListens) {
    Loot& loot = MakeLoot(0);
    Engine::DestroyImmediate(loot.sceneObject());
    CentralBus::Raise(TimelineWaitForLoot(0));
    Run(1);
    // The loot reference is dead by now, so the check searches the loaded outlines instead; one
    // left behind by the loot or made by the event would turn up here.
    EXPECT_TRUE(Engine::FindAllLoaded<Engine::Outline>().empty());
}
