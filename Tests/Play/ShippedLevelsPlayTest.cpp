#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Support/AllocationCounter.h"
#include "Support/ToldInOrder.h"
#include "Tests/Play/PlayFixture.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace {

using Testing::ExpectToldInOrder;

// What a player sees of one level: it starts, each enemy's health (the number shown at the start) steps
// down to 0 and it falls, it is won. One enemy is "the enemy"; of several each goes by its place.
std::vector<std::string> LevelStory(int number, const std::vector<int>& healths) {
    std::vector<std::string> story{"level " + std::to_string(number) + " started"};
    for (std::size_t i = 0; i < healths.size(); ++i) {
        const std::string enemy = healths.size() == 1 ? "the enemy" : "enemy " + std::to_string(i + 1);
        for (int health = healths[i] - 1; health >= 0; --health)
            story.push_back("hit! " + enemy + " has " + std::to_string(health) + " health left");
        story.push_back(enemy + " falls");
    }
    story.push_back("level " + std::to_string(number) + " done");
    return story;
}

class ShippedLevelsPlay : public Testing::PlayTest {
protected:
    void SaveLevel(int number) const {
        std::filesystem::create_directories(saveDir);
        std::ofstream(saveDir / "savegame.json") << R"({"SaveData100": {"level": )" << number << "}}";
    }
    bool Told(const std::string& line) const {
        for (const std::string& told : session->Told().Lines()) {
            if (told.rfind(line, 0) == 0)
                return true;
        }
        return false;
    }
};

TEST_F(ShippedLevelsPlay, TheBotPlaysEveryShippedLevelToItsEndAndTheEnemiesFallInOrder) {
    Start(true, 6);
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    EXPECT_EQ(session->Told().LevelsDone(), 6);
    std::vector<std::string> expected;
    const std::vector<std::vector<int>> levels{{2}, {3}, {4}, {1, 2}, {2, 2}, {1, 2, 2}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::vector<std::string> story = LevelStory(static_cast<int>(i) + 1, levels[i]);
        expected.insert(expected.end(), story.begin(), story.end());
    }
    ExpectToldInOrder(session->Told().Lines(), expected);
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 7);
}

// Every frame after the game scene's load, through seven levels: first copies of every level template
// built beside the last level, panels shown the first time, loot, coins, and the first level built again.
TEST_F(ShippedLevelsPlay, NoFrameAllocatesOnceTheGameSceneIsLoaded) {
    Start(true, 7);
    const Engine::Scene* loading = &session->Runtime().ActiveScene();
    ASSERT_TRUE(PlayUntil([&] { return &session->Runtime().ActiveScene() != loading; }));
    std::vector<std::string> allocating;
    GameSession::Outcome outcome = GameSession::Outcome::Playing;
    for (int frame = 0; frame < kLongestRunFrames && outcome == GameSession::Outcome::Playing; ++frame) {
        const Testing::AllocationCounter counter;
        outcome = session->Advance();
        if (counter.Count() > 0)
            allocating.push_back(LastLine() + ": " + std::to_string(counter.Count()));
    }
    EXPECT_EQ(outcome, GameSession::Outcome::Done) << LastLine();
    EXPECT_EQ(session->Told().LevelsDone(), 7);
    EXPECT_EQ(allocating, std::vector<std::string>{});
}

TEST_F(ShippedLevelsPlay, AfterTheLastLevelTheFirstIsBuiltAgain) {
    SaveLevel(7);
    Start(true, 1);
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    ExpectToldInOrder(session->Told().Lines(), LevelStory(7, {2}));
}

TEST_F(ShippedLevelsPlay, ARaceLostWhileTheBotWaitsIsRetriedOnTheSameLevel) {
    SaveLevel(4);
    Start(true, 1);
    // Up to the last loot point the bot plays; then it waits and the enemy reaches the player.
    ASSERT_TRUE(PlayUntil([this] { return Told("loot crate 2 lights up"); }));
    ASSERT_TRUE(PlayUntilTold("loot claimed"));
    session->Bot()->SetPaused(true);
    ASSERT_TRUE(PlayUntilTold("game over: level 4 is lost"));
    EXPECT_TRUE(
        Velnor::Base::Ui::UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameOverPanel>());
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 4);

    // The bot taps the retry button: the same level is built again, and this time it is won.
    session->Bot()->SetPaused(false);
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    ExpectToldInOrder(session->Told().Lines(),
                      {"level 4 started", "hit! enemy 1 has 0 health left", "game over: level 4 is lost",
                       "level 4 started", "hit! enemy 1 has 0 health left", "enemy 2 falls", "level 4 done"});
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 5);
}

}  // namespace
