/*
 * Plays the game against a silent audio output that records the name of each sound, then compares
 * that record with the expected order. One test runs level one to its end and on through the
 * coins; the other fails a level directly and checks only what sounded afterwards. The record also
 * holds the menu's sounds, so both tests split it by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SilentAudioOutput.h"
#include "PlayFixture.h"
#include "Scripts/LevelEnd.h"

namespace {

using SoundPlay = Testing::PlayTest;

std::vector<std::string> Heard() {
    // The cast is to a reference, so an output of another type throws std::bad_cast instead of
    // yielding a null pointer.
    return dynamic_cast<Engine::SilentAudioOutput&>(Engine::Audio::Service().Output()).Played();
}

}  // namespace

TEST_F(SoundPlay, LevelOneIsHeardInTheOrderItIsPlayed) {
    Start();
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    // The coins of the reward fly into the counter after the level is done.
    for (int frame = 0; frame < 300; ++frame)
        session->Advance();

    const std::vector<std::string> level{"click", "roll", "charge", "use", "hit", "loot-shown", "click",
                                         "loot",  "roll", "charge", "use", "hit", "level-done"};
    std::vector<std::string> heard = Heard();
    // Strictly more than the 13 level sounds, so the iterator below stays in range and at least
    // one coin must have been heard.
    ASSERT_GT(heard.size(), level.size());
    const std::vector<std::string> coins(heard.begin() + static_cast<std::ptrdiff_t>(level.size()),
                                         heard.end());
    heard.resize(level.size());
    EXPECT_EQ(heard, level)
        << "the menu's button clicks; each shot lands with a hit; the loot shows, its claim button clicks, "
           "then the loot chimes";
    EXPECT_EQ(coins, std::vector<std::string>(coins.size(), "coin")) << "then each coin that lands clinks";
}

TEST_F(SoundPlay, ALostLevelIsHeardFalling) {
    Start(false);
    ASSERT_TRUE(PlayPastTheMenu()) << LastLine();
    ASSERT_TRUE(PlayUntilTold("the dice come up")) << LastLine();
    const std::size_t menuSounds = Heard().size();
    Velnor::Zandor::LevelEnd* end = CurrentLevel()->GetComponentInChildren<Velnor::Zandor::LevelEnd>(true);
    ASSERT_NE(end, nullptr);
    // No frame is advanced after this call, so the sound must be recorded during it.
    end->_LevelFailed();
    const std::vector<std::string> heard = Heard();
    EXPECT_EQ(std::vector<std::string>(heard.begin() + static_cast<std::ptrdiff_t>(menuSounds), heard.end()),
              std::vector<std::string>{"game-over"});
}
