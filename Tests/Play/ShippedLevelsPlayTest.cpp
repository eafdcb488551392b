#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Velnor/Base/Runtime/Ui/UiManager.h"
#include "Support/ToldInOrder.h"
#include "Tests/Play/PlayFixture.h"

namespace {

using Testing::ExpectToldInOrder;

struct Hits {
    std::string enemy;
    int health;  // the number shown at the start
};

// What a player sees of one level: it starts, each enemy's health steps down to 0 and it falls, it is won.
std::vector<std::string> LevelStory(int number, const std::vector<Hits>& enemies) {
    std::vector<std::string> story{"level " + std::to_string(number) + " started"};
    for (const Hits& enemy : enemies) {
        for (int health = enemy.health - 1; health >= 0; --health)
            story.push_back("enemy hit: " + enemy.enemy + ", health " + std::to_string(health));
        story.push_back("enemy falls: " + enemy.enemy);
    }
    story.push_back("level done");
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
    const std::vector<std::vector<Hits>> levels{{{"Enemy01", 2}},
                                                {{"Enemy01", 3}},
                                                {{"Enemy01", 4}},
                                                {{"Enemy01", 1}, {"Enemy02", 2}},
                                                {{"Enemy01", 2}, {"Enemy02", 2}},
                                                {{"Enemy01", 1}, {"Enemy02", 2}, {"Enemy03", 2}}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::vector<std::string> story = LevelStory(static_cast<int>(i) + 1, levels[i]);
        expected.insert(expected.end(), story.begin(), story.end());
    }
    ExpectToldInOrder(session->Told().Lines(), expected);
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 7);
}

TEST_F(ShippedLevelsPlay, AfterTheLastLevelTheFirstIsBuiltAgain) {
    SaveLevel(7);
    Start(true, 1);
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    ExpectToldInOrder(session->Told().Lines(), LevelStory(7, {{"Enemy01", 2}}));
}

TEST_F(ShippedLevelsPlay, ARaceLostWhileTheBotWaitsIsRetriedOnTheSameLevel) {
    SaveLevel(4);
    Start(true, 1);
    // Up to the last loot point the bot plays; then it waits and the enemy reaches the player.
    ASSERT_TRUE(PlayUntil([this] { return Told("loot offered: point 1"); }));
    ASSERT_TRUE(PlayUntilTold("loot claimed"));
    session->Bot()->SetPaused(true);
    ASSERT_TRUE(PlayUntilTold("game over"));
    EXPECT_TRUE(
        Velnor::Base::Ui::UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameOverPanel>());
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 4);

    // The bot taps the retry button: the same level is built again, and this time it is won.
    session->Bot()->SetPaused(false);
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    ExpectToldInOrder(session->Told().Lines(),
                      {"level 4 started", "enemy hit: Enemy01, health 0", "game over", "level 4 started",
                       "enemy hit: Enemy01, health 0", "enemy falls: Enemy02", "level done"});
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 5);
}

}  // namespace
