/*
 * Launches the built program with different command lines and judges it from outside: by its exit
 * status, its output and the files it leaves behind. Refusals go through ExpectRefused, which
 * takes a table of cases and demands exit code 2; the other tests call RunZandor themselves and
 * demand exit code 0. Tests that touch the disk work in scratch folders, partly by pointing
 * environment variables into them. The last test compares the schemas the program writes with
 * those in git's index, and is skipped where git cannot supply them.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

namespace {

// One bad command line. The arguments are just what the case adds: ExpectRefused puts --headless
// --levels 1 in front, so a case can clash with --headless or give --levels a second time.
struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string told;  // part of what the refusal says
};

// Each case must end at once with exit code 2 and say why on one line, not start a game.
void ExpectRefused(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags of a short run that could work, so that the case's own flags are what gets
        // refused. They come first: for the case {"--levels", "0"} the program sees --levels twice
        // and has to complain about the later value.
        std::vector<std::string> arguments{"--headless", "--levels", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Testing::ZandorLaunch launch;
        launch.arguments = arguments;
        launch.timeout = std::chrono::seconds(20);
        // Root can pass over permission bits, so the case of a folder closed to everyone needs a
        // run by an ordinary user.
        launch.unprivileged = true;
        const Testing::ZandorRun run = Testing::RunZandor(launch);
        EXPECT_FALSE(run.timedOut) << run.output;
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 2) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
        // The first newline must also be the last character: "a\nb\n" has its first at 1 but ends
        // at 3, and fails. Empty output would pass here, as npos equals size() - 1 when the size
        // is 0; the search for the told text above catches that.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
        EXPECT_EQ(run.output.find("level 1 started"), std::string::npos) << run.output;
    }
}

}  // namespace

TEST(CommandLine, RefusesFlagValuesThatCannotWorkAndNamesTheRange) {
    // 6.25 frames a second make a frame of 0.16 s, 1000 make one of 1 ms. The cases 6.2 and 1001
    // lie just outside. A nan needs a case of its own because each ordered comparison with it is
    // false, so a test for "too small or too large" alone would let it in.
    const std::string fps = "a number from 6.25 to 1000";
    // The upper end is 2^64 - 1. One more would wrap to 0 in unsigned 64-bit arithmetic, and
    // twenty nines have as many digits as the limit, so counting digits is not enough either. The
    // C conversion functions would read "-1" as a huge value and "12abc" as 12; both must be
    // refused here.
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

TEST(CommandLine, RefusesUnknownFlagsBadValuesAndFlagsThatDoNothingInTheMode) {
    // Some flags are wrong in themselves, others just have no effect in this mode. 800x600 is well
    // formed and refused because of --headless, while 800 and 0x600 must be refused for their form
    // although --headless is given as well. 2147483647 is the largest signed 32-bit number.
    ExpectRefused({
        {"unknown flag", {"--bogus"}, "not expected: --bogus"},
        {"frames not a number", {"--frames", "abc"}, "a whole number from 1 to 2147483647, not \"abc\""},
        {"no levels", {"--levels", "0"}, "a whole number from 1 to 2147483647, not \"0\""},
        {"frames without a screenshot", {"--frames", "5"}, "--frames does nothing without --screenshot"},
        {"a window size without a window",
         {"--window-size", "800x600"},
         "--window-size does nothing with --headless"},
        {"fullscreen without a window", {"--fullscreen"}, "--fullscreen does nothing with --headless"},
        {"a hand without a window", {"--hand"}, "--hand does nothing with --headless"},
        {"watching without a window", {"--watch"}, "--watch does nothing with --headless"},
        {"a window size not WxH", {"--window-size", "800"}, "WIDTHxHEIGHT in pixels from 1 to 16384"},
        {"a window size of nothing", {"--window-size", "0x600"}, "WIDTHxHEIGHT in pixels from 1 to 16384"},
        {"no such content folder", {"--assets-dir", "/no/such/folder"}, "no folder \"/no/such/folder\""},
        {"a log file that cannot be opened",
         {"--log-file", "/no/such/folder/log"},
         "cannot open \"/no/such/folder/log\""},
        {"game flags with the content check",
         {"--validate-content"},
         "--headless does nothing when checking content"},
        {"two runs at once", {"--validate-content", "--write-schemas", "x"}, "give one of them"},
    });
}

TEST(CommandLine, VersionAndHelpSayWhatTheyShouldAndExit0) {
    struct Expected {
        const char* argument;
        std::vector<std::string> told;
    };
    // The version is looked for together with its newline, so nothing may follow it on the line.
    // The help is checked by samples: defaults, environment variables, keys and an exit code.
    const Expected cases[] = {
        {"--version", {std::string("zandor ") + ZANDOR_VERSION + "\n"}},
        {"--help",
         {"--frames N=120", "--fixed-fps FPS=60", "ZANDOR_ASSETS_DIR", "ZANDOR_SAVE_DIR", "XDG_DATA_HOME",
          "F11", "F3", "M     mutes", "Esc", "H     shows", "2 a bad command line"}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.argument);
        Testing::ZandorLaunch launch;
        launch.arguments = {c.argument};
        const Testing::ZandorRun run = Testing::RunZandor(launch);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
        for (const std::string& told : c.told)
            EXPECT_NE(run.output.find(told), std::string::npos) << told << "\n" << run.output;
    }
}

// The bot and a screenshot play on a save folder of their own, made for the run and gone after it, unless
// one is named: the player's save (here ZANDOR_SAVE_DIR, the XDG folder, the home folder) is never touched.
TEST(CommandLine, AutoplayAndScreenshotsLeaveThePlayersSaveAlone) {
    // Hides the Case above inside this test: here the told text is the sign of a run that did its
    // work, not of a refusal.
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool withDisplay;
        const char* told;  // a save written, or none
    };
    // "progress saved: level 2" proves that the autoplay run did write a save, so finding none in
    // the player's folders means it went elsewhere and not that nothing was saved.
    const Case cases[] = {
        {"headless autoplay", {"--headless", "--levels", "1"}, false, "progress saved: level 2"},
        {"a screenshot", {"--screenshot", "shot.png", "--frames", "5"}, true, "screenshot of frame 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempFolder scratch("zandor-cli");
        const std::filesystem::path temporary = scratch.Path() / "tmp";
        // Just the temporary folder is made beforehand, since TMPDIR has to name an existing one.
        // The folders player and given stay unmade, so that their mere existence tells whether a
        // run used them.
        std::filesystem::create_directory(temporary);
        const std::filesystem::path player = scratch.Path() / "player";
        const std::filesystem::path given = scratch.Path() / "given";
        Testing::ZandorLaunch launch;
        launch.arguments = c.arguments;
        launch.withDisplay = c.withDisplay;
        // Each place a save could go by default is moved into the scratch folder: a wrong write
        // shows up in the checks below and cannot reach the real home of whoever runs the tests.
        launch.environment = {"HOME=" + (scratch.Path() / "home").string(),
                              "XDG_DATA_HOME=" + (scratch.Path() / "data").string(),
                              "ZANDOR_SAVE_DIR=" + player.string(), "TMPDIR=" + temporary.string()};
        // Mesa and SDL keep memory to the end of the process, as the render tests say.
        if (c.withDisplay)
            launch.environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        Testing::ZandorRun run = Testing::RunZandor(launch);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
        // Mesa and fontconfig may keep caches in the home folder; the save folders stay unmade.
        EXPECT_FALSE(std::filesystem::exists(player));
        // The folder under XDG_DATA_HOME, then the one the XDG standard falls back to below HOME.
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "data" / "zandor"));
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "home" / ".local" / "share" / "zandor"));
        // xvfb-run keeps its own files under TMPDIR; the game's folder is gone.
        for (const auto& entry : std::filesystem::directory_iterator(temporary))
            EXPECT_EQ(entry.path().filename().string().rfind("zandor-save-", 0), std::string::npos)
                << entry.path();

        // The same run again with a folder named. It must be there afterwards, unlike the
        // temporary one, and the player's must still be missing although ZANDOR_SAVE_DIR names it:
        // the flag goes before the environment.
        launch.arguments.insert(launch.arguments.end(), {"--save-dir", given.string()});
        run = Testing::RunZandor(launch);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
        EXPECT_TRUE(std::filesystem::is_directory(given));
        EXPECT_FALSE(std::filesystem::exists(player));
    }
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
    // Each part is a short, valid name, so it is the length of the whole path that fails: Linux
    // takes paths up to 4096 bytes. The case with 300 letters x fails on a single name instead,
    // where the usual limit is 255.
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
    // Closed after it was made: the folder exists, so the refusal must come from its permissions
    // and not from a missing path.
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    cases.push_back({"no permission",
                     {"--save-dir", closed.string()},
                     refusal + closed.string() + ": Permission denied"});
    ExpectRefused(cases);
}

namespace {

// The file as git's index holds it (what is committed, or staged to be); nullopt without git.
std::optional<std::string> Committed(const std::string& path) {
    // With -C the result does not depend on the test's working directory. Git's own complaints are
    // dropped, because the exit status already tells of a failure.
    const std::string command = "git -C '" ZANDOR_SOURCE_DIR "' show ':" + path + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    // Reads until fread returns 0, and appends by count, so a short last block adds no stale
    // bytes. A file of 100000 bytes comes as 65536 and then 34464.
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, count);
    // The status is known once the pipe is closed. A failed git yields nullopt and not the empty
    // text read so far, which keeps "not there" apart from "an empty file".
    return ::pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

}  // namespace

// The build writes the schemas into Assets/schema; what is committed there must be what the types say.
TEST(CommandLine, TheCommittedSchemasAreTheOnesTheRegisteredTypesMake) {
    Testing::TempFolder scratch("zandor-schemas");
    Testing::ZandorLaunch launch;
    // Written to the scratch folder, so the comparison leaves Assets/schema as it is.
    launch.arguments = {"--write-schemas", scratch.Path().string()};
    const Testing::ZandorRun run = Testing::RunZandor(launch);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    for (const char* name : {"content.schema.json", "asset.schema.json"}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> committed = Committed(std::string("Assets/schema/") + name);
        if (!committed)
            GTEST_SKIP() << "not a git checkout: nothing committed to compare with";
        std::ifstream written(scratch.Path() / name);
        const std::string fresh((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        // Compared as a plain bool: EXPECT_EQ would print both schemas in full on a difference.
        // Each byte counts, line ends included.
        EXPECT_TRUE(fresh == *committed)
            << "Assets/schema/" << name << " is stale: the build has written the new one; commit it";
    }
}
