/*
 * Checks the outline that a target puts on its own object and how two bus events switch it: a
 * charge turns it on, a use turns it off. The tests raise the events directly on the bus, without
 * any dice, and read the outline right after, because the handlers run inside Raise.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"
#include "GameFixture.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Target.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Base::CentralBus;
using Velnor::Zandor::Target;
namespace Events = Velnor::Events;

namespace {

class TargetTest : public Testing::GameTest {
protected:
    // A target with a renderer of its own, one on an active child and one on an inactive child.
    Target& MakeTarget() {
        // The object starts inactive and is activated last, so both children are in place before
        // the target becomes active and its outline gathers renderers.
        Engine::SceneObject& object = runtime.CreateObject("Barrel", nullptr, false);
        object.AddComponent<Engine::MeshRenderer>();
        runtime.CreateObject("Lid", &object.transform()).AddComponent<Engine::MeshRenderer>();
        runtime.CreateObject("Dent", &object.transform(), false).AddComponent<Engine::MeshRenderer>();
        Target& target = object.AddComponent<Target>();
        object.SetActive(true);
        return target;
    }
    static void Charge() { CentralBus::Raise(Events::DiceCharged(nullptr)); }
    static void Use() { CentralBus::Raise(Events::DiceUsed{}); }
};

}  // namespace

TEST_F(TargetTest, AddsADarkRedFrontOutlineAroundEveryRendererOfItsHierarchy) {
    Target& target = MakeTarget();
    const Engine::Outline* outline = target.GetComponent<Engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(target.TargetOutline().Get(), outline);
    EXPECT_EQ(outline->RenderStyle(), Engine::OutlineRenderStyle::FrontAndBack);
    // The style covers front and back, so the back must be switched off for the front to show
    // alone.
    EXPECT_FALSE(outline->BackEnabled());
    EXPECT_EQ(outline->FrontColor(), glm::vec4(1, 0, 0, 1));
    // Three are the barrel's own renderer, the Lid and the inactive Dent.
    EXPECT_EQ(outline->Renderers().size(), 3u) << "inactive parts are outlined too";
    EXPECT_FALSE(outline->Enabled());
}

TEST_F(TargetTest, LightsUpFromAnyChargeUntilTheNextUse) {
    Target& target = MakeTarget();
    const Engine::Outline& outline = *target.TargetOutline();
    Charge();
    EXPECT_TRUE(outline.Enabled());
    // A repeated charge must leave the outline on; a handler that toggled would turn it off here.
    Charge();
    EXPECT_TRUE(outline.Enabled());
    Use();
    EXPECT_FALSE(outline.Enabled());
    Use();
    EXPECT_FALSE(outline.Enabled());
}

TEST_F(TargetTest, ATargetMadeAfterAChargeStaysDarkUntilTheNextCharge) {
    Charge();
    Target& target = MakeTarget();
    Run(1);
    // The bus does not replay the earlier charge, and the target does not ask for it.
    EXPECT_FALSE(target.TargetOutline()->Enabled());
    Charge();
    EXPECT_TRUE(target.TargetOutline()->Enabled());
}

TEST_F(TargetTest, ADestroyedTargetNoLongerListens) {
    Target& target = MakeTarget();
    Engine::DestroyImmediate(target);
    // The capture begins after the destruction, so it holds only what the two events cause. The
    // target reference must not be used from here on.
    Engine::Log::Capture log;
    Charge();
    Use();
    EXPECT_TRUE(log.Entries().empty());
}
