#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Support/TempFolder.h"

namespace {

struct Case {
    const char* name;
    int signalNumber;
};

// Runs the executable on many levels, stops it once level 2 has started and returns everything it wrote.
std::string StopDuringLevelTwo(const std::filesystem::path& saveDir, int signalNumber, int& status) {
    int out[2];
    if (pipe(out) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(ZANDOR_EXECUTABLE, ZANDOR_EXECUTABLE, "--headless", "--autoplay", "--levels", "1000",
              "--save-dir", saveDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::FILE* reader = fdopen(out[0], "r");
    std::string all;
    char line[512];
    bool sent = false;
    while (std::fgets(line, sizeof line, reader)) {
        all += line;
        if (!sent && std::string(line).find("level 2 started") != std::string::npos) {
            kill(child, signalNumber);
            sent = true;
        }
    }
    std::fclose(reader);
    waitpid(child, &status, 0);
    return all;
}

TEST(QuitSignal, StopsTheRunAndWritesTheSave) {
    for (const Case& c : {Case{"SIGINT", SIGINT}, Case{"SIGTERM", SIGTERM}}) {
        SCOPED_TRACE(c.name);
        const Testing::TempFolder folder("zandor-quit-signal");
        const std::filesystem::path& saveDir = folder.Path();
        int status = 0;
        const std::string told = StopDuringLevelTwo(saveDir, c.signalNumber, status);

        ASSERT_TRUE(WIFEXITED(status)) << told;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signalNumber) << told;
        EXPECT_NE(told.find("zandor: stopped by signal " + std::to_string(c.signalNumber)), std::string::npos)
            << told;
        EXPECT_NE(told.find("save written: level "), std::string::npos) << told;
        std::ifstream file(saveDir / "savegame.json");
        const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(saved.is_object()) << told;
        EXPECT_GE(saved["SaveData100"]["level"].get<int>(), 2);
    }
}

}  // namespace
