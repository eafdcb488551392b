/*
 * Follows the README's instructions for adding a level to the letter and checks that they work.
 * SetUp copies the assets to a scratch folder, parses the labelled code blocks out of the copied
 * README and applies them there, so the source tree stays as it is. The tests then run the content
 * check in a process of its own, let the bot play the new level and run the level script on the
 * copy.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Log.h"
#include "Support/ToldInOrder.h"
#include "Tests/Play/PlayFixture.h"
#include "ZandorProcess.h"

namespace {

namespace fs = std::filesystem;

// A fenced block of Assets/README.md labelled with what a designer does with it: ```json file=PATH (write
// the file) or ```json append-to=PATH#POINTER (add the value at the end of that list of the file).
struct Example {
    std::string action;  // "file" or "append-to"
    std::string target;
    std::string text;
};

// A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Example> ExamplesOf(const fs::path& readme) {
    std::vector<Example> examples;
    std::istringstream lines(Read(readme));
    std::string line;
    // Points at the example whose block is being read. It stays valid because nothing is added to
    // the vector until the closing fence clears it.
    Example* open = nullptr;
    while (std::getline(lines, line)) {
        if (open) {
            if (line == "```")
                open = nullptr;
            else
                open->text += line + "\n";
            continue;
        }
        for (const std::string action : {"file", "append-to"}) {
            const std::string opening = "```json " + action + "=";
            // Searching backwards from position 0 can match just at the start of the line. What
            // follows the opening is the target, so "```json file=levels/Rooftop.template.json"
            // gives "levels/Rooftop.template.json".
            if (line.rfind(opening, 0) == 0) {
                examples.push_back({action, line.substr(opening.size()), ""});
                open = &examples.back();
            }
        }
    }
    return examples;
}

// Does to a copy of the assets what the README's examples say.
void Follow(const std::vector<Example>& examples, const fs::path& assets) {
    for (const Example& example : examples) {
        SCOPED_TRACE(example.action + "=" + example.target);
        if (example.action == "file") {
            // The temporary stream closes at the end of the statement, so later examples and the
            // game find the whole file.
            std::ofstream(assets / example.target) << example.text;
            continue;
        }
        // The part before the hash is the file and the part after it a JSON pointer:
        // "levels/LevelGenerator.asset.json#/levels" adds to the list "levels" at the top of that
        // file.
        const std::size_t hash = example.target.find('#');
        ASSERT_NE(hash, std::string::npos);
        const fs::path file = assets / example.target.substr(0, hash);
        nlohmann::json document = nlohmann::json::parse(Read(file));
        document[nlohmann::json::json_pointer(example.target.substr(hash + 1))].push_back(
            nlohmann::json::parse(example.text));
        std::ofstream(file) << document.dump(2) << "\n";
    }
}

class AddALevel : public Testing::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        fs::copy(fs::path(ZANDOR_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
        examples = ExamplesOf(assets / "README.md");
        Follow(examples, assets);
    }
    void TearDown() override {
        PlayTest::TearDown();
        // The scratch folder is deleted with the fixture, so the asset root must not go on
        // pointing into it.
        Engine::Assets::SetRoot({});
    }

    Testing::TempFolder scratch{"zandor-add-a-level"};
    // Declared after scratch because members are initialised in order and this one needs its path.
    const fs::path assets = scratch.Path() / "Assets";
    std::vector<Example> examples;
};

TEST_F(AddALevel, TheReadmeShowsATemplateItsTimelinesAndTheLineForTheLevelList) {
    std::vector<std::string> targets;
    for (const Example& example : examples)
        targets.push_back(example.action + "=" + example.target);
    // The order counts as well, since the examples are applied in the order in which the README
    // gives them.
    EXPECT_EQ(targets, (std::vector<std::string>{"file=timelines/Rooftop_Main.asset.json",
                                                 "file=timelines/Rooftop_Finish.asset.json",
                                                 "file=levels/Rooftop.template.json",
                                                 "append-to=levels/LevelGenerator.asset.json#/levels"}));
}

TEST_F(AddALevel, TheContentCheckPassesWithTheNewLevel) {
    Testing::ZandorLaunch launch;
    launch.arguments = {"--validate-content", "--assets-dir", assets.string()};
    const Testing::ZandorRun run = Testing::RunZandor(launch);
    // WEXITSTATUS has a meaning just for a process that ended by itself, so WIFEXITED is asked
    // first; the output is shown if either fails.
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(run.output, "zandor: 0 content problems\n");
}

// Listed seventh, it is level 7: the bot plays it from the start to the won panel.
TEST_F(AddALevel, TheNewLevelPlaysToItsEnd) {
    Engine::Assets::SetRoot(assets);
    // Written and closed before the game starts, which then loads it and begins at level 7.
    std::ofstream(saveDir / "savegame.json") << R"({"SaveData100": {"level": 7}})";
    // Capturing begins before the start, so errors and warnings from loading the new level are
    // caught too.
    const Engine::Log::Capture log;
    Start(true, 1);
    ASSERT_TRUE(PlayUntilTold("playing level 7")) << LastLine();
    std::vector<std::string> timelines;
    for (const Engine::TimelinePlayer* player :
         CurrentLevel()->GetComponentsInChildren<Engine::TimelinePlayer>(true))
        timelines.push_back(player->TimelineAsset()->Name());
    EXPECT_EQ(timelines, (std::vector<std::string>{"Rooftop_Main", "Rooftop_Finish"}));
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    Testing::ExpectToldInOrder(
        session->Told().Lines(),
        {"level 7 started", "hit! the enemy has 1 health left", "loot! claim it", "loot claimed",
         "hit! the enemy has 0 health left", "the enemy falls", "level 7 done"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{});
}

// The shipped levels are written again by their script; the level added by hand stays on the list.
TEST_F(AddALevel, TheShippedLevelsScriptKeepsTheNewLevelOnTheList) {
    fs::create_directories(scratch.Path() / "Tools");
    // The script is placed beside the copied assets, in the same layout as the source tree, so
    // that it writes to the copy.
    fs::copy_file(fs::path(ZANDOR_SOURCE_DIR) / "Tools" / "make-levels",
                  scratch.Path() / "Tools" / "make-levels");
    // The single quotes keep a path with spaces in one piece for the shell.
    ASSERT_EQ(std::system(("python3 '" + (scratch.Path() / "Tools" / "make-levels").string() + "'").c_str()),
              0);
    const nlohmann::json list = nlohmann::json::parse(Read(assets / "levels" / "LevelGenerator.asset.json"));
    // Six shipped levels and the added one, which must still be last, or it would no longer be
    // level 7.
    ASSERT_EQ(list["levels"].size(), 7u);
    EXPECT_EQ(list["levels"][0], "levels/Level01.template.json");
    EXPECT_EQ(list["levels"][6], "levels/Rooftop.template.json");
}

}  // namespace
