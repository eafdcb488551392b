#include <gtest/gtest.h>

#include <SDL.h>

#include "App/Autoplay.h"
#include "App/Story.h"
#include "Engine/Core/App.h"
#include "ShippedGameFixture.h"
#include "Support/ToldInOrder.h"

namespace Testing {
namespace {

// Counts the left-button presses SDL hands out, whoever queued them.
int CountPresses(void* presses, SDL_Event* event) {
    if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button == SDL_BUTTON_LEFT)
        ++*static_cast<int*>(presses);
    return 0;
}

class MousePlay : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        if (!IsSkipped())
            SDL_AddEventWatch(CountPresses, &presses);
    }
    void TearDown() override {
        SDL_DelEventWatch(CountPresses, &presses);
        ShippedGameTest::TearDown();
    }

    int presses = 0;
};

// The bot clicks where a player would, and its clicks take the window's way in: SDL's queue, the window's
// input, the engine's fingers and taps. Level 1 is played to its end and the save moves on at quit.
TEST_F(MousePlay, LevelOnePlayedToItsEndWithTheMouse) {
    ASSERT_TRUE(PlayUntil([&] { return session->Told().LevelsDone() == 1; }))
        << "level 1 not done after " << frames << " frames; the bot last tapped "
        << session->Bot()->LastTarget();
    EXPECT_EQ(presses, session->Bot()->Taps());
    Engine::App::Quit();
    session->Told().ReportSave();
    ExpectToldInOrder(
        session->Told().Lines(),
        {"loading screen shown", "level 1 started", "the dice come up",
         "rolled the knife die: ", "charged the knife die", "used the knife die", "loot! claim it",
         "loot claimed", "used the pistol die", "level 1 done", "progress saved: level 2"});
}

}  // namespace
}  // namespace Testing
