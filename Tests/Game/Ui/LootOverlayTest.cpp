/*
 * Checks the loot overlay against a level's loot counter and its neighbours on the canvas. Each
 * test shows the overlay through the UiManager, and the results are mostly read without ticking a
 * frame, so showing and clicking must take effect at once. The counter has to be set before the
 * overlay is shown, since that is when the hats are chosen.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Game/LevelFixture.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Scripts/Ui/LootOverlay.h"

using Velnor::Zandor::Ui::HandOverlay;
using Velnor::Zandor::Ui::LootOverlay;

namespace {

class LootOverlayTest : public Testing::LevelTest {};

}  // namespace

TEST_F(LootOverlayTest, ShowsTheHatOfTheFirstTwoLootPointsOnly) {
    struct Case {
        int lootCounter;
        bool pistolHat, rifleHat;
    };
    // Counter 0 shows the pistol's hat and 1 the rifle's; a value past those two or below zero
    // shows neither.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lootCounter);
        counter->SetValue(c.lootCounter);
        const Engine::Ref<LootOverlay> overlay = ui->ShowOverlay<LootOverlay>();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->sceneObject().ActiveSelf());
        EXPECT_EQ(overlay->pistolHat->ActiveSelf(), c.pistolHat);
        EXPECT_EQ(overlay->rifleHat->ActiveSelf(), c.rifleHat);
        ui->HideOverlay<LootOverlay>();
    }
}

TEST_F(LootOverlayTest, KeepsTheHandOverlayInFrontWhereOneExists) {
    Engine::Log::Capture log;
    const Engine::Ref<LootOverlay> overlay = ui->ShowOverlay<LootOverlay>();
    EXPECT_TRUE(log.Entries().empty()) << "without a hand overlay there is nothing to bring forward";
    ui->HideOverlay<LootOverlay>();

    const Engine::Ref<HandOverlay> hand = ui->ShowOverlay<HandOverlay>();
    ASSERT_TRUE(hand);
    // Puts the loot overlay in front on purpose, so that showing it again has a wrong order to
    // correct.
    ui->PushOverlayToFront<LootOverlay>();
    ASSERT_LT(hand->transform().SiblingIndex(), overlay->transform().SiblingIndex());
    ui->ShowOverlay<LootOverlay>();
    EXPECT_GT(hand->transform().SiblingIndex(), overlay->transform().SiblingIndex());
    // The greatest sibling index is the child count minus one, which puts the hand in front of all
    // its siblings, not just the loot overlay.
    EXPECT_EQ(static_cast<std::size_t>(hand->transform().SiblingIndex()),
              hand->transform().Parent()->ChildCount() - 1);
}

TEST_F(LootOverlayTest, EitherClaimButtonClosesIt) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const Engine::Ref<LootOverlay> overlay = ui->ShowOverlay<LootOverlay>();
        Run(1);
        (left ? overlay->claimLeft : overlay->claimRight)->Click();
        EXPECT_FALSE(overlay->sceneObject().ActiveSelf());
        EXPECT_FALSE(ui->IsOverlayActive<LootOverlay>());
    }
}
