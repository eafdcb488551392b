/*
 * Runs the game on a copy of the shipped content with one level template damaged and checks how
 * exactly the failure is told. One test launches the program as a process of its own and reads its
 * exit status, output and log file; the other advances a GameSession inside the test process and
 * reads the labels on screen. Both start from BrokenCopy, which leaves the source tree untouched,
 * and both expect the same three parts: the file's path, the JSON pointer and the problem.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "App/GameSession.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Objects.h"
#include "Scripts/LoadScene.h"
#include "Scripts/ZandorLayer.h"
#include "Support/TempFolder.h"
#include "ZandorProcess.h"

namespace {

namespace fs = std::filesystem;

// The shipped content with one level broken: a member no scene object has.
fs::path BrokenCopy(const Testing::TempFolder& scratch) {
    const fs::path assets = scratch.Path() / "Assets";
    fs::copy(fs::path(ZANDOR_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "Level02.template.json";
    std::ifstream in(level);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 12 characters replaced are exactly those searched for, so the new object takes index 0
    // and the former first one follows its comma: hence the pointer /objects/0/colour. Were the
    // text not found, replace would throw std::out_of_range instead of leaving a sound level to
    // test.
    text.replace(text.find("\"objects\": ["), 12, "\"objects\": [{\"colour\": 1},");
    std::ofstream(level) << text;
    return assets;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Without a window the run ends at once (not after the stall timeout) and says which file, where, and what.
TEST(BrokenContent, AHeadlessRunStopsAtOnceNamingTheRealFileAndThePointer) {
    Testing::TempFolder scratch("zandor-broken");
    const fs::path assets = BrokenCopy(scratch);
    const fs::path log = scratch.Path() / "zandor.log";
    Testing::ZandorLaunch launch;
    launch.arguments = {"--headless", "--assets-dir", assets.string(), "--log-file", log.string()};
    launch.timeout = std::chrono::seconds(20);
    const Testing::ZandorRun run = Testing::RunZandor(launch);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.output;
    const std::string told = (assets / "levels" / "Level02.template.json").string() +
                             ": /objects/0/colour: unknown member of a scene object";
    EXPECT_NE(run.output.find("content problem: " + told), std::string::npos) << run.output;
    // The damage is in Level02, yet level 1 must not start either.
    EXPECT_EQ(run.output.find("level 1 started"), std::string::npos) << run.output;
    // The log and the error line went to the log file.
    EXPECT_NE(Read(log).find("Loading scene \"Main\" failed: " + told), std::string::npos) << Read(log);
    EXPECT_NE(Read(log).find("zandor: the game cannot start: " + told), std::string::npos) << Read(log);
}

// What the loading screen shows in place of its bar, one part per line.
TEST(BrokenContent, TheLoadingScreenShowsTheFileThePointerAndTheProblem) {
    Testing::TempFolder scratch("zandor-broken");
    const fs::path assets = BrokenCopy(scratch);
    Engine::Assets::SetRoot(assets);
    Velnor::Zandor::RegisterLayer();
    {
        // The block ends the session before the asset root is set back below.
        SessionSettings settings;
        settings.story = nullptr;
        GameSession session(settings);
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        // A session that never leaves Playing ends the loop after 600 frames and fails the check
        // below instead of hanging.
        for (int frame = 0; frame < 600 && outcome == GameSession::Outcome::Playing; ++frame)
            outcome = session.Advance();
        EXPECT_EQ(outcome, GameSession::Outcome::BrokenContent);
        const std::vector<Engine::Label*> labels = Engine::FindAll<Engine::Label>();
        const auto shown = std::find_if(labels.begin(), labels.end(), [](const Engine::Label* label) {
            return label->Text().find("has a problem") != std::string::npos;
        });
        ASSERT_NE(shown, labels.end());
        EXPECT_NE((*shown)->Text().find((assets / "levels" / "Level02.template.json").string() +
                                        "\n/objects/0/colour\nunknown member of a scene object"),
                  std::string::npos)
            << (*shown)->Text();
        const auto bars = Engine::FindAll<Engine::Image>();
        EXPECT_TRUE(std::none_of(bars.begin(), bars.end(), [](const Engine::Image* image) {
            return image->sceneObject().Name() == "BarFill";
        }));
    }
    // The root is static: left as it is, it would point later tests in this process into the
    // scratch folder.
    Engine::Assets::SetRoot({});
}
