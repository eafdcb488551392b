/*
 * Sends SIGINT and SIGTERM to a game process and checks that it leaves through its quit path with
 * the save intact. Both tests launch one process per signal, each in a folder of its own; one
 * sends the signal in the middle of play, the other at the start, and they share the check on exit
 * code and message.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

namespace {

struct Case {
    const char* name;
    int signalNumber;
};

constexpr Case kQuitSignals[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}};

Testing::ZandorLaunch ManyLevels(const std::filesystem::path& saveDir) {
    Testing::ZandorLaunch launch;
    // So many levels that the run should not end by itself before the signal arrives.
    launch.arguments = {"--headless", "--autoplay", "--levels", "1000", "--save-dir", saveDir.string()};
    return launch;
}

// The run ended on its own with 128 + the signal, after saying so.
void ExpectStoppedBy(const Testing::ZandorRun& run, int signalNumber) {
    EXPECT_FALSE(run.timedOut) << run.output;
    // A process killed by the signal's default action would fail here. Passing means the game
    // caught it and exited itself, with 130 for SIGINT (128 + 2) or 143 for SIGTERM (128 + 15).
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + signalNumber) << run.output;
    EXPECT_NE(run.output.find("zandor: stopped by signal " + std::to_string(signalNumber)), std::string::npos)
        << run.output;
}

nlohmann::json SavedFile(const std::filesystem::path& saveDir) {
    std::ifstream file(saveDir / "savegame.json");
    return nlohmann::json::parse(file, nullptr, false);
}

}  // namespace

TEST(QuitSignal, StopsTheRunAndWritesTheSave) {
    for (const Case& c : kQuitSignals) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder saveDir("zandor-quit-signal");
        Testing::ZandorLaunch launch = ManyLevels(saveDir.Path());
        bool sent = false;
        launch.onLine = [&](const std::string& line, pid_t process) {
            // By the time level 2 starts there is progress to save; `sent` keeps a later match
            // from sending a second signal.
            if (!sent && line.find("level 2 started") != std::string::npos) {
                kill(process, c.signalNumber);
                sent = true;
            }
        };
        const Testing::ZandorRun run = Testing::RunZandor(launch);

        ExpectStoppedBy(run, c.signalNumber);
        EXPECT_NE(run.output.find("progress saved: level "), std::string::npos) << run.output;
        const nlohmann::json saved = SavedFile(saveDir.Path());
        ASSERT_TRUE(saved.is_object()) << run.output;
        // At least 2, because the game may get further between the signal and the stop.
        EXPECT_GE(saved["SaveData100"]["level"].get<int>(), 2);
    }
}

TEST(QuitSignal, ASignalSentBeforeTheGameStartedStillStopsItThroughTheQuitPath) {
    for (const Case& c : kQuitSignals) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder saveDir("zandor-quit-signal");
        std::ofstream(saveDir.Path() / "savegame.json") << R"({"SaveData100": {"level": 3}, "Coins": 20})";
        Testing::ZandorLaunch launch = ManyLevels(saveDir.Path());
        launch.timeout = std::chrono::seconds(30);
        launch.signalAtStart = c.signalNumber;
        const Testing::ZandorRun run = Testing::RunZandor(launch);

        ExpectStoppedBy(run, c.signalNumber);
        EXPECT_EQ(run.output.find("level 3 started"), std::string::npos) << run.output;
        // The save must still say level 3 although no level was played.
        EXPECT_EQ(SavedFile(saveDir.Path())["SaveData100"]["level"], 3) << run.output;
    }
}
