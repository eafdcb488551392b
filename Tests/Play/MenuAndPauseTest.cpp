/*
 * Plays level 1 through the start menu and the pause overlay, with the bot tapping in two tests
 * and a scripted finger in the third. The fixture advances the session frame by frame until a
 * story line or a condition turns up, and the tests then compare the story with the order they
 * expect. App::Pause raises the overlay between frames, without a tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/App.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Scripts/Ui/PauseOverlay.h"
#include "Support/ToldInOrder.h"
#include "Tests/Play/PlayFixture.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace {

using Testing::ExpectToldInOrder;
using Velnor::Base::Ui::UiManager;

// The pause overlay's restart button on the headless 720 x 1280 screen.
constexpr glm::vec2 kRestart{360.0f, 474.0f};

class MenuAndPause : public Testing::PlayTest {
protected:
    static bool Paused() {
        return UiManager::Instance()->IsOverlayActive<Velnor::Zandor::Ui::PauseOverlay>();
    }

    // Counts whole lines equal to `line`, not prefixes, so a second "level 1 started" can be told
    // from the first.
    long Told(const std::string& line) const {
        const std::vector<std::string>& lines = session->Told().Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

TEST_F(MenuAndPause, TheBotTapsTheMenuAndTheLevelStartsBehindIt) {
    Start();
    ASSERT_TRUE(PlayUntilTold("playing level ")) << LastLine();
    EXPECT_EQ(session->Bot()->LastTarget(), "button MainPanel");
    ExpectToldInOrder(session->Told().Lines(),
                      {"game loaded", "level 1 started", "menu: tap to play level 1", "playing level 1"});
    ASSERT_TRUE(PlayUntilTold("the dice come up"));
}

// As when the window loses focus and comes back: the bot finds the pause overlay and resumes, and the level
// plays to its end as if nothing had happened.
TEST_F(MenuAndPause, APauseInTheMiddleOfALevelIsResumedAndTheLevelPlaysOn) {
    Start();
    ASSERT_TRUE(PlayUntilTold("charged the knife die")) << LastLine();
    Engine::App::Pause(true);
    // Lifting the pause leaves the overlay open, so the game goes on only once the overlay is
    // closed.
    Engine::App::Pause(false);
    ASSERT_TRUE(Paused());
    const double held = session->Runtime().GameTime();
    ASSERT_TRUE(PlayUntil([] { return !Paused(); }));
    EXPECT_EQ(session->Runtime().GameTime(), held) << "game time stood still behind the overlay";
    // A match at position 0 means the bot last tapped a button, not a die.
    EXPECT_EQ(session->Bot()->LastTarget().rfind("button ", 0), 0u) << session->Bot()->LastTarget();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    ExpectToldInOrder(session->Told().Lines(),
                      {"charged the knife die", "paused", "resumed", "used the knife die", "loot claimed",
                       "used the pistol die", "level 1 done"});
}

TEST_F(MenuAndPause, RestartFromThePauseOverlayPlaysTheLevelFromItsStart) {
    // No bot here, because it would tap the overlay's resume button before the finger reaches
    // restart.
    Start(false);
    ASSERT_TRUE(PlayPastTheMenu()) << LastLine();
    ASSERT_TRUE(PlayUntilTold("the dice come up")) << LastLine();
    Engine::App::Pause(true);
    ASSERT_TRUE(Paused());
    // PlayPastTheMenu has already added this finger as an input source. The tap is set for the
    // next frame because the current one has been played.
    menuFinger.Tap(Engine::Runtime::Current().FrameCount() + 1, kRestart);
    ASSERT_TRUE(PlayUntil([this] { return Told("level 1 started") == 2; })) << LastLine();
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(PlayUntilTold("the dice come up")) << LastLine();
    ExpectToldInOrder(session->Told().Lines(),
                      {"the dice come up", "paused", "resumed", "level 1 started", "the dice come up"});
    EXPECT_EQ(Told("the dice come up"), 2);
    EXPECT_EQ(session->Told().LevelsDone(), 0);
}

}  // namespace
