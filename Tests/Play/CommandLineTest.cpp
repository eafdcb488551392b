#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

namespace {

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string told;  // part of what the refusal says
};

// Each case must end at once with a failing exit code and say why, not start a game.
void ExpectRefused(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments{"--headless", "--levels", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Testing::ZandorLaunch launch;
        launch.arguments = arguments;
        launch.timeout = std::chrono::seconds(20);
        launch.unprivileged = true;
        const Testing::ZandorRun run = Testing::RunZandor(launch);
        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("level 1 started"), std::string::npos) << run.output;
    }
}

}  // namespace

TEST(CommandLine, RefusesFlagValuesThatCannotWorkAndNamesTheRange) {
    const std::string fps = "a number from 6.25 to 1000";
    const std::string seed = "a whole number from 0 to 18446744073709551615";
    ExpectRefused({
        {"fps not a number", {"--fixed-fps", "nan"}, fps},
        {"fps infinite", {"--fixed-fps", "inf"}, fps},
        {"fps too slow for the physics steps", {"--fixed-fps", "1"}, fps},
        {"fps just too slow", {"--fixed-fps", "6.2"}, fps},
        {"fps too fast", {"--fixed-fps", "1001"}, fps},
        {"negative seed", {"--seed", "-1"}, seed},
        {"empty seed", {"--seed", ""}, seed},
        {"seed past 64 bits", {"--seed", "18446744073709551616"}, seed},
        {"seed of 20 nines", {"--seed", "99999999999999999999"}, seed},
        {"seed with a tail", {"--seed", "12abc"}, seed},
        {"empty save folder", {"--save-dir", ""}, "an empty folder name"},
    });
}

TEST(CommandLine, ASaveFolderThatCannotBeUsedIsRefusedAtOnce) {
    Testing::TempFolder scratch("zandor-cli");
    // The run may be another user's (see unprivileged), who must reach what lies inside.
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
    const std::filesystem::path file = scratch.Path() / "file";
    std::ofstream(file) << "not a folder";
    std::filesystem::path tooLong = scratch.Path();
    while (tooLong.string().size() < 5000)
        tooLong /= "folder";
    const std::string refusal = "Cannot use the save directory ";
    std::vector<Case> cases = {
        {"a file", {"--save-dir", file.string()}, refusal + file.string() + ": Not a directory"},
        {"under a file", {"--save-dir", (file / "zandor").string()}, "Not a directory"},
        {"a name too long",
         {"--save-dir", (scratch.Path() / std::string(300, 'x')).string()},
         "File name too long"},
        {"a path too long", {"--save-dir", tooLong.string()}, "File name too long"},
    };
    const std::filesystem::path closed = scratch.Path() / "closed";
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    cases.push_back({"no permission",
                     {"--save-dir", closed.string()},
                     refusal + closed.string() + ": Permission denied"});
    ExpectRefused(cases);
}
