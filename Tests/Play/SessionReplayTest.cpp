/*
 * Records sessions with the game's own process and replays them, untouched or spoiled, judging a
 * run by its exit code and what it prints. The fixture records level 1 once for its tests; a test
 * takes the shared file as it is or asks for a changed copy in its own folder, so the tests do not
 * disturb each other. A good replay exits with 0, a refused file or a replay that parts from its
 * recording with 1, and flags that do not go together with 2. The last test records in a window
 * and replays that headless.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

Testing::ZandorRun Zandor(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
    Testing::ZandorLaunch launch;
    launch.arguments = std::move(arguments);
    launch.environment = std::move(environment);
    launch.timeout = std::chrono::seconds(60);
    return Testing::RunZandor(launch);
}

int ExitCode(const Testing::ZandorRun& run) {
    // WEXITSTATUS means something only after a normal exit. A run killed by a signal gives -1,
    // which equals none of the codes the tests expect.
    return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}

// The run's own complaint: the one line that starts with "zandor: ".
std::string Complaint(const Testing::ZandorRun& run) {
    // Searches from the end, so the last "zandor: " in the output counts.
    const std::size_t start = run.output.rfind("zandor: ");
    if (start == std::string::npos)
        return {};
    // Without a line break after it the length comes out huge, and substr simply takes the rest.
    return run.output.substr(start, run.output.find('\n', start) - start);
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // Throws on broken JSON, which fails the test; the files read here are ones the game or
    // WriteJson wrote.
    return json::parse(in);
}

void WriteJson(const fs::path& file, const json& document) {
    std::ofstream(file) << document.dump(1);
}

// One session of level 1, recorded headless by the bot, for the tests to replay or spoil.
class RecordedSession : public ::testing::Test {
protected:
    // Runs once before the suite's first test, since recording means playing a whole level.
    static void SetUpTestSuite() {
        folder = std::make_unique<Testing::TempFolder>("zandor-session");
        const Testing::ZandorRun run =
            Zandor({"--headless", "--levels", "1", "--record", (folder->Path() / "level1.json").string()});
        ASSERT_EQ(ExitCode(run), 0) << run.output;
    }
    static void TearDownTestSuite() { folder.reset(); }

    static fs::path Recorded() { return folder->Path() / "level1.json"; }

    // A copy of the session changed by `change`, in a folder of the test's own.
    fs::path Changed(const std::function<void(json&)>& change) {
        // Works on a parsed copy, so the shared recording stays as it was for the other tests.
        json session = ReadJson(Recorded());
        change(session);
        const fs::path file = own.Path() / ("changed" + std::to_string(copies++) + ".json");
        WriteJson(file, session);
        return file;
    }

    // A save folder of the test's own holding `save`.
    fs::path SaveFolder(const std::string& name, const std::string& save) const {
        const fs::path folder = own.Path() / name;
        fs::create_directories(folder);
        std::ofstream(folder / "savegame.json") << save;
        return folder;
    }
    // Returns the raw text rather than parsed JSON, so even a rewrite with the same content would
    // show.
    static std::string SaveIn(const fs::path& folder) {
        std::ifstream in(folder / "savegame.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Testing::TempFolder own{"zandor-session-case"};
    int copies = 0;
    // Held by pointer so that the folder is made when the suite starts and removed in
    // TearDownTestSuite, not at program start and exit.
    static inline std::unique_ptr<Testing::TempFolder> folder;
};

// The first frame whose checksum sees what frame `frame` did: checksums are taken before a frame's input.
std::uint64_t FirstCheckAfter(const json& session, std::uint64_t frame) {
    for (const json& check : session["checks"]) {
        // Strictly greater: with checks at 60 and 120, an event at frame 60 is first seen at 120,
        // because the check at 60 came before its input. This relies on the checks standing in
        // rising frame order.
        if (check["frame"].get<std::uint64_t>() > frame)
            return check["frame"];
    }
    // No later check gives 0, which is no frame number, as frames count from 1.
    return 0;
}

}  // namespace

TEST_F(RecordedSession, ReplaysCleanWithoutTheBot) {
    const json session = ReadJson(Recorded());
    EXPECT_GT(session["events"].size(), 10u);
    EXPECT_GT(session["checks"].size(), 10u);
    // Headless frames have the same length throughout, so a single step covers the session and its
    // first number is the full frame count.
    EXPECT_EQ(session["frames"], session["steps"][0][0]);

    const Testing::ZandorRun run = Zandor({"--replay", Recorded().string(), "--headless"});
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    EXPECT_NE(run.output.find("level 1 done"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("replay matched: " + session["frames"].dump() + " frames, " +
                              std::to_string(session["checks"].size()) + " checks and the end"),
              std::string::npos)
        << run.output;
}

TEST_F(RecordedSession, ATamperedEventIsReportedAtTheFirstCheckThatSeesIt) {
    // The first tap on a die (not on the middle of the screen) goes elsewhere: the die never rolls.
    std::uint64_t released = 0;
    const fs::path file = Changed([&](json& session) {
        // An event reads [frame, kind, code, x, y], so index 1 is the kind and 3 and 4 are the
        // position. The loop stops one short because the entry after the press is changed as well.
        for (std::size_t i = 0; i + 1 < session["events"].size(); ++i) {
            json& press = session["events"][i];
            if (press[1] == "down" && press[4] != 640.0) {
                press[3] = press[4] = 5.0;
                // The release moves along with the press, so the whole tap lands in the corner
                // instead of ending on the die.
                session["events"][i + 1][3] = session["events"][i + 1][4] = 5.0;
                released = session["events"][i + 1][0];
                return;
            }
        }
    });
    // Still 0 when no press matched, and the file would then be an unchanged copy.
    ASSERT_NE(released, 0u);
    const std::uint64_t frame = FirstCheckAfter(ReadJson(file), released);

    const Testing::ZandorRun run = Zandor({"--replay", file.string(), "--headless"});
    EXPECT_EQ(ExitCode(run), 1) << run.output;
    const std::string complaint = Complaint(run);
    // The space after the number keeps frame 12 from matching 120.
    EXPECT_NE(complaint.find("parts from the recording at frame " + std::to_string(frame) + " "),
              std::string::npos)
        << complaint;
    EXPECT_NE(complaint.find("dice"), std::string::npos) << complaint;
    EXPECT_NE(complaint.find("first object whose pose or active flag differs: "), std::string::npos)
        << complaint;
}

TEST_F(RecordedSession, ATamperedChecksumNamesItsFrameAndCategory) {
    struct Case {
        const char* category;
        std::size_t check;
    };
    for (const Case& c : {Case{"dice", 3}, Case{"random", 5}, Case{"director", 7}}) {
        SCOPED_TRACE(c.category);
        std::uint64_t frame = 0;
        const fs::path file = Changed([&](json& session) {
            json& check = session["checks"][c.check];
            std::string digits = check[c.category];
            // Swaps one digit for another valid one, such as "a3" to "03" or "0f" to "1f", so the
            // file still loads and the difference comes out only when the replay compares.
            digits[0] = digits[0] == '0' ? '1' : '0';
            check[c.category] = digits;
            // The replay must stop at exactly this check, since the earlier ones are untouched.
            frame = check["frame"];
        });
        const Testing::ZandorRun run = Zandor({"--replay", file.string(), "--headless"});
        EXPECT_EQ(ExitCode(run), 1) << run.output;
        EXPECT_NE(Complaint(run).find("at frame " + std::to_string(frame) + " "), std::string::npos)
            << run.output;
        EXPECT_NE(Complaint(run).find(std::string("what differs: ") + c.category), std::string::npos)
            << run.output;
    }
}

TEST_F(RecordedSession, OtherContentOrAnotherVersionIsStaleAndSaysHowToRecordAgain) {
    const fs::path assets = own.Path() / "assets";
    // Works on a copy of the assets, so that the source tree stays unchanged.
    fs::copy(fs::path(ZANDOR_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
    // A line break at the end leaves the meaning of the JSON as it was, yet the content must count
    // as changed.
    std::ofstream(assets / "levels" / "LevelGenerator.asset.json", std::ios::app) << "\n";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string told;
    };
    const fs::path older = Changed([](json& session) { session["version"] = "0.0.1"; });
    const std::vector<Case> cases = {
        {"content changed",
         {"--replay", Recorded().string(), "--assets-dir", assets.string()},
         "it was recorded on content"},
        {"another version",
         {"--replay", older.string()},
         "it was recorded by zandor 0.0.1, this is zandor " ZANDOR_VERSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--headless");
        const Testing::ZandorRun run = Zandor(arguments);
        EXPECT_EQ(ExitCode(run), 1) << run.output;
        const std::string complaint = Complaint(run);
        EXPECT_NE(complaint.find("is stale: " + c.told), std::string::npos) << complaint;
        EXPECT_NE(complaint.find("record it again with: zandor --headless --levels 1 --record"),
                  std::string::npos)
            << complaint;
        // A stale session is turned down before the level starts, not partway through the replay.
        EXPECT_EQ(run.output.find("level 1 started"), std::string::npos) << run.output;
    }
}

TEST_F(RecordedSession, DamagedFilesAreRefusedNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string told;
    };
    // Each change spoils one thing in a good session, so the message can be tied to it. Raising
    // `frames` by one, for instance, leaves the steps covering one frame too few.
    const std::vector<Case> cases = {
        {"no seed", [](json& s) { s.erase("seed"); }, "field \"seed\" is missing"},
        {"seed as text", [](json& s) { s["seed"] = "one"; }, "field \"seed\": "},
        {"format of the future", [](json& s) { s["format"] = 2; }, "format 2 is not 1"},
        {"steps short of the frames", [](json& s) { s["frames"] = s["frames"].get<int>() + 1; },
         "field \"steps\" covers"},
        {"event past the end", [](json& s) { s["events"][0][0] = 999999; }, "frame 999999 is outside"},
        {"unknown event kind", [](json& s) { s["events"][0][1] = "wiggle"; },
         "item 0: \"wiggle\" is no event kind"},
        {"key code out of range",
         [](json& s) {
             s["events"][0] = {1, "keydown", 4096, 0, 0};
         },
         "key code 4096"},
        {"checksum not hexadecimal", [](json& s) { s["checks"][0]["dice"] = "xyz"; },
         "field \"checks\": item 0"},
        {"checks out of order", [](json& s) { s["checks"][1]["frame"] = 1; },
         "field \"checks\": item 1 is at frame 1"},
        {"no checks list", [](json& s) { s.erase("checks"); }, "field \"checks\" is missing"},
        {"no screen",
         [](json& s) {
             s["screen"] = {0, 1280};
         },
         "field \"screen\": 0x1280 pixels is not from 1x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Testing::ZandorRun run = Zandor({"--replay", Changed(c.change).string(), "--headless"});
        EXPECT_EQ(ExitCode(run), 1) << run.output;
        EXPECT_NE(Complaint(run).find("is damaged: "), std::string::npos) << run.output;
        EXPECT_NE(Complaint(run).find(c.told), std::string::npos) << run.output;
        EXPECT_NE(Complaint(run).find("record it again"), std::string::npos) << run.output;
    }
    const fs::path notJson = own.Path() / "not.json";
    std::ofstream(notJson) << "{\"format\": 1,";
    // For these two the message has only to name the file, since there is no field to point at.
    for (const fs::path& file : {notJson, own.Path() / "missing.json"}) {
        SCOPED_TRACE(file.string());
        const Testing::ZandorRun run = Zandor({"--replay", file.string(), "--headless"});
        EXPECT_EQ(ExitCode(run), 1) << run.output;
        EXPECT_NE(Complaint(run).find(file.string()), std::string::npos) << run.output;
    }
}

TEST_F(RecordedSession, AReplayLeavesThePlayersSaveAlone) {
    const std::string save = R"({"SaveData100": {"level": 5}})";
    const fs::path players = SaveFolder("player", save);

    // The player's save folder comes from the environment here, not from --save-dir.
    const Testing::ZandorRun run =
        Zandor({"--replay", Recorded().string(), "--headless"}, {"ZANDOR_SAVE_DIR=" + players.string()});
    EXPECT_EQ(ExitCode(run), 0) << run.output;
    // The replay began at level 1 as recorded, not at the player's level 5.
    EXPECT_NE(run.output.find("level 1 started"), std::string::npos) << run.output;
    EXPECT_EQ(SaveIn(players), save);
    // One entry means the save alone, with no temporary or second file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(players), fs::directory_iterator()), 1);
}

TEST_F(RecordedSession, AReplayOnAnotherSaveIsRefusedRatherThanOverwritingIt) {
    const std::string save = R"({"SaveData100": {"level": 4}})";
    const fs::path saveDir = SaveFolder("named", save);
    // The recording began at level 1, so a save at level 4 cannot be the one it started from.
    const Testing::ZandorRun run =
        Zandor({"--replay", Recorded().string(), "--headless", "--save-dir", saveDir.string()});
    EXPECT_EQ(ExitCode(run), 1) << run.output;
    EXPECT_NE(Complaint(run).find("is not the one the session started from"), std::string::npos)
        << run.output;
    EXPECT_EQ(SaveIn(saveDir), save);
}

// Does without the fixture and its recording, because the flags are refused before a session would
// be played.
TEST(SessionCommandLine, FlagsThatDoNothingWithASessionAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string told;
    };
    const std::vector<Case> cases = {
        {{"--replay", "s.json", "--seed", "3"}, "--seed does nothing with --replay"},
        {{"--replay", "s.json", "--autoplay"}, "--autoplay does nothing with --replay"},
        {{"--replay", "s.json", "--levels", "2"}, "--levels does nothing with --replay"},
        {{"--replay", "s.json", "--record", "t.json"}, "--record does nothing with --replay"},
        {{"--replay", "s.json", "--window-size", "100x100"}, "--window-size does nothing with --replay"},
        {{"--screenshot", "a.png", "--record", "t.json"}, "--record does nothing with --screenshot"},
        {{"--validate-content", "--record", "t.json"}, "--record does nothing when checking content"},
        {{"--record", ""}, "an empty file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        const Testing::ZandorRun run = Zandor(c.arguments);
        EXPECT_EQ(ExitCode(run), 2) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
        // The first line break is also the last character, so the complaint is exactly one line.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
}

TEST(SessionInAWindow, TheWindowsMouseIsRecordedAndReplaysHeadless) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. The shell is asked for xvfb-run only when there is no
    // display, and the test is skipped when that is missing too.
    if ((!display || !*display) && std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no display and no xvfb-run";
    const Testing::TempFolder folder("zandor-window-session");
    const fs::path file = folder.Path() / "window.json";
    Testing::ZandorLaunch launch;
    launch.arguments = {"--autoplay",
                        "--levels",
                        "1",
                        "--window-size",
                        "720x1280",
                        "--save-dir",
                        (folder.Path() / "save").string(),
                        "--record",
                        file.string()};
    // Mesa and SDL keep memory to the end of the process, as the render tests say.
    launch.environment = {"SDL_AUDIODRIVER=dummy"};
    launch.withDisplay = true;
    // More than the 60 seconds the headless runs get, because a windowed run goes by the real
    // clock.
    launch.timeout = std::chrono::seconds(100);
    const Testing::ZandorRun recorded = Testing::RunZandor(launch);
    ASSERT_EQ(ExitCode(recorded), 0) << recorded.output;

    // The bot's taps came through SDL's queue, as a player's clicks do; the frames lasted what the clock
    // said.
    const json session = ReadJson(file);
    EXPECT_GT(session["events"].size(), 10u);
    // Real frames vary in length, so unlike a headless recording this one needs more than one
    // step.
    EXPECT_GT(session["steps"].size(), 1u);
    const Testing::ZandorRun replayed = Zandor({"--replay", file.string(), "--headless"});
    EXPECT_EQ(ExitCode(replayed), 0) << replayed.output;
    EXPECT_NE(replayed.output.find("level 1 done"), std::string::npos) << replayed.output;
}
