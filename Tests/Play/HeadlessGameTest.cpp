/*
 * Runs the game as a process of its own on a save folder where the write must fail, and judges by
 * exit code and output whether the failure is told.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

TEST(HeadlessGame, AFailedSaveIsToldAndEndsTheRunWithAFailingExitCode) {
    Testing::TempFolder saveDir("zandor-headless");
    // The level 3 saved here pays 25 coins when done, so the run ends at level 4 with 20 + 25 =
    // 45, the numbers the failure message must give.
    std::ofstream(saveDir.Path() / "savegame.json") << R"({"SaveData100": {"level": 3}, "Coins": 20})";
    // A folder where the temporary file must go fails the write on any disk, for any user.
    std::filesystem::create_directory(saveDir.Path() / "savegame.json.tmp");
    Testing::ZandorLaunch launch;
    launch.arguments = {"--headless", "--levels", "1", "--save-dir", saveDir.Path().string()};
    const Testing::ZandorRun run = Testing::RunZandor(launch);

    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find("save failed: level 4, coins 45 could not be written"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("progress saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("zandor: the progress could not be saved"), std::string::npos) << run.output;
}
