#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Autoplay.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Rendering/Outline.h"
#include "ImageComparison.h"
#include "Scripts/DiceArea.h"
#include "Scripts/EnemyHit.h"
#include "Scripts/Target.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Ui/MainPanel.h"
#include "Scripts/Ui/PauseOverlay.h"
#include "ShippedGameFixture.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Testing {
namespace {

bool DiceShown() {
    for (const Velnor::Zandor::DiceArea* area : Engine::FindAll<Velnor::Zandor::DiceArea>()) {
        if (area->IsActive())
            return true;
    }
    return false;
}

bool TargetOutlined() {
    for (const Velnor::Zandor::Target* target : Engine::FindAll<Velnor::Zandor::Target>()) {
        if (target->TargetOutline() && target->TargetOutline()->Enabled())
            return true;
    }
    return false;
}

Velnor::Base::Ui::UiManager* Ui() {
    const std::vector<Velnor::Base::Ui::UiManager*> found = Engine::FindAll<Velnor::Base::Ui::UiManager>();
    return found.empty() ? nullptr : found.front();
}

bool LootShown() {
    return Ui() && Ui()->IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>();
}

bool MenuShown() {
    return Ui() && Ui()->GetCurrentPanelAs<Velnor::Zandor::Ui::MainPanel>();
}

bool PauseShown() {
    return Ui() && Ui()->IsOverlayActive<Velnor::Zandor::Ui::PauseOverlay>();
}

// The level is won and its coins are on their way into the counter.
bool CoinsCounting() {
    if (!Ui() || !Ui()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameDonePanel>())
        return false;
    const auto coins = Ui()->GetOverlay<Velnor::Zandor::Ui::CurrencyCounterOverlay>();
    return coins && coins->Counter()->IsCounting();
}

// The first shot has landed: the health number stepped down from 2, sparks and the flash at the chest.
bool EnemyHit() {
    for (const Velnor::Zandor::EnemyHit* enemy : Engine::FindAll<Velnor::Zandor::EnemyHit>()) {
        if (enemy->Health() == 1 && !enemy->HasFallen())
            return true;
    }
    return false;
}

class ShippedGameScreenshot : public ShippedGameTest {
protected:
    // Frames until the state holds, then `settle` more for its fades and tweens to come to rest, with the bot
    // paused so that no tap ends the state meanwhile; the state must still hold then.
    void PlayUntil(const std::function<bool()>& state, const std::string& what, int settle) {
        ASSERT_TRUE(ShippedGameTest::PlayUntil(state)) << what << " never showed";
        RecordProperty("FirstFrame", frames);
        session->Bot()->SetPaused(true);
        for (int i = 0; i < settle; ++i)
            ASSERT_NO_FATAL_FAILURE(Frame());
        ASSERT_TRUE(state()) << what << " was gone " << settle << " frames after frame " << frames - settle;
    }

    void ExpectPictureMatches(const std::string& reference) const {
        const Comparison comparison = CompareWithReference(reference, Screenshot());
        EXPECT_TRUE(comparison.matches) << comparison.message;
    }
};

// Two frames in, the file is read and the bar stands at half.
TEST_F(ShippedGameScreenshot, LoadingScreenShowsTheBar) {
    ASSERT_NO_FATAL_FAILURE(Frame());
    ASSERT_NO_FATAL_FAILURE(Frame());
    ASSERT_EQ(session->Runtime().ActiveScene().Name(), "Loading");
    ExpectPictureMatches("game-loading");
}

TEST_F(ShippedGameScreenshot, LevelOneWithTheDiceShown) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DiceShown, "the dice", 30));
    ExpectPictureMatches("game-dice");
}

TEST_F(ShippedGameScreenshot, TargetOutlinedAfterADieIsCharged) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(TargetOutlined, "a target's outline", 30));
    ExpectPictureMatches("game-target-outlined");
}

TEST_F(ShippedGameScreenshot, LootOverlayShown) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(LootShown, "the loot overlay", 30));
    ExpectPictureMatches("game-loot");
}

TEST_F(ShippedGameScreenshot, AShotHitsTheEnemyInCloseUp) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(EnemyHit, "a hit", 2));
    ExpectPictureMatches("game-hit");
}

// The bot is held from the start: its first tap would end the menu.
TEST_F(ShippedGameScreenshot, MenuShownOverTheWaitingLevel) {
    session->Bot()->SetPaused(true);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(MenuShown, "the menu", 10));
    ExpectPictureMatches("game-menu");
}

TEST_F(ShippedGameScreenshot, HudCountsTheCoinsTheLevelEarned) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(CoinsCounting, "the coins of the won level", 40));
    ExpectPictureMatches("game-coins");
}

// Paused as when the window loses focus, with the dice up; the bot is held so that it does not resume.
TEST_F(ShippedGameScreenshot, PauseOverlayOverTheLevel) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DiceShown, "the dice", 0));
    Engine::App::Pause(true);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(PauseShown, "the pause overlay", 10));
    ExpectPictureMatches("game-pause");
}

}  // namespace
}  // namespace Testing
