/*
 * Plays the shipped game on a scratch copy of its content and saves files under it: good content
 * must restart the level, broken content must show a notice over a game that plays on. The fixture
 * builds level 1, lets the reloader look once and keeps the level in a Ref that turns false when
 * the level is gone. Edit changes a file's text and hands it to Save, which writes it and calls
 * Check; the tests then advance the session before they look for a restart. The last test needs no
 * game and checks how the notice wraps its lines.
 */
#include "App/ContentReloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Core/Log.h"
#include "Scripts/EnemyHit.h"
#include "Tests/Play/PlayFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevel = "levels/Level01.template.json";

// The shipped game on a copy of its content, level 1 built behind the start menu, its files watched.
class ContentReloaderTest : public Testing::PlayTest {
protected:
    // The order matters: the root must point at the copy before the game starts, or it would load
    // the content of the source tree. The reloader's first Check comes before any edit, so each
    // later one follows a look at the untouched files.
    void SetUp() override {
        PlayTest::SetUp();
        fs::copy(fs::path(ZANDOR_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
        Engine::Assets::SetRoot(assets);
        Start(false, 1);
        ASSERT_TRUE(PlayUntilTold("menu: tap to play level 1"));
        reloader = std::make_unique<ContentReloader>();
        reloader->Check();
        before = CurrentLevel();
        ASSERT_TRUE(before);
    }
    // Undoes SetUp in reverse: the reloader goes first and the root is given back last, after the
    // base class has taken down its part.
    void TearDown() override {
        reloader.reset();
        PlayTest::TearDown();
        Engine::Assets::SetRoot({});
    }

    std::string Read(const std::string& path) const {
        std::ifstream in(assets / path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes the file anew with a later modification time, as an editor's save does, and lets the
    // reloader look.
    void Save(const std::string& path, const std::string& text) {
        const fs::path file = assets / path;
        const auto time = fs::last_write_time(file);
        std::ofstream(file) << text;
        // The time is set by hand because two quick writes could get the same stamp. It moves on
        // with each save: a file saved first and second goes from t to t+1 and then to t+3
        // seconds. The stream above is a temporary, closed by now; a later flush would stamp the
        // file anew.
        fs::last_write_time(file, time + std::chrono::seconds(++saves));
        reloader->Check();
    }
    void Edit(const std::string& path, const std::string& from, const std::string& to) {
        std::string text = Read(path);
        const std::size_t at = text.find(from);
        // Leaves Edit without saving when the text is not there, so a change in the shipped
        // content fails the test by name instead of saving the file unchanged. When the text
        // occurs several times, the first one is replaced.
        ASSERT_NE(at, std::string::npos) << from;
        Save(path, text.replace(at, from.size(), to));
    }
    // True when each frame left the session Playing and the clock moved on as well: a game frozen
    // behind the notice could still report Playing.
    bool PlaysOn(int frames) {
        const double start = Engine::Runtime::Current().UnscaledGameTime();
        for (int frame = 0; frame < frames; ++frame) {
            if (session->Advance() != GameSession::Outcome::Playing)
                return false;
        }
        return Engine::Runtime::Current().UnscaledGameTime() > start;
    }

    // Members are initialised in the order they are declared, and the assets path is built from
    // scratch, so scratch must stay above it.
    Testing::TempFolder scratch{"zandor-watch"};
    const fs::path assets = scratch.Path() / "Assets";
    std::unique_ptr<ContentReloader> reloader;
    Engine::Ref<Velnor::Zandor::Level> before;
    int saves = 0;
};

TEST_F(ContentReloaderTest, SavingALevelItsTimelineOrAnAnimatorRestartsTheLevelOnTheNewContent) {
    struct Case {
        const char* path;
        std::string from;
        std::string to;
        // Reads the new value from the rebuilt level, not from the file, so it proves that the
        // content arrived in the game.
        std::function<bool(Velnor::Zandor::Level&)> shows;
    };
    const std::vector<Case> cases = {
        {kLevel, R"("health": 2)", R"("health": 5)",
         [](Velnor::Zandor::Level& level) {
             return level.GetComponentInChildren<Velnor::Zandor::EnemyHit>(true)->Health() == 5;
         }},
        {"timelines/L1_Main.asset.json", R"("duration": 4.0)", R"("duration": 4.5)",
         [](Velnor::Zandor::Level& level) {
             return level.GetComponentInChildren<Engine::TimelinePlayer>(true)->TimelineAsset()->Duration() ==
                    4.5f;
         }},
        {"animators/DiceArea.asset.json", R"("duration": 0.3)", R"("duration": 0.7)",
         [](Velnor::Zandor::Level& level) {
             const Engine::Animator* area = level.GetComponentInChildren<Velnor::Zandor::DiceArea>(true)
                                                ->GetComponent<Engine::Animator>();
             return area->Controller()->Transitions().front().duration == 0.7f;
         }},
    };
    int restarts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Engine::Ref<LevelGenerator> oldList = Engine::FindAll<LevelMode>().front()->levelGenerator;
        // A weak pointer, so that the test does not itself keep the old template alive and spoil
        // the check for expired() below.
        const std::weak_ptr<const Engine::ContentFile> oldTemplate = oldList->GetLevelFab(1).Content();
        Edit(c.path, c.from, c.to);
        ASSERT_TRUE(PlaysOn(2));
        // The count runs on over the cases, so each save must cause exactly one restart, no more.
        EXPECT_EQ(reloader->Restarts(), ++restarts);
        EXPECT_EQ(reloader->Problem(), "");
        ASSERT_TRUE(CurrentLevel());
        EXPECT_FALSE(before) << "the old level is gone";
        EXPECT_FALSE(oldList) << "the old level list goes with the old level templates it holds";
        EXPECT_TRUE(oldTemplate.expired());
        EXPECT_TRUE(c.shows(*CurrentLevel()));
        // The next case has to watch the level just built; the old Ref is false already and would
        // prove nothing.
        before = CurrentLevel();
    }
}

TEST_F(ContentReloaderTest, ABrokenFileShowsItsProblemOverTheGameWhichPlaysOnUntilTheFileIsFixed) {
    const std::string good = Read(kLevel);
    Edit(kLevel, "\"objects\": [", "\"objects\": [{\"colour\": 1},");
    EXPECT_EQ(reloader->Problem(),
              (assets / kLevel).string() + ": /objects/0/colour: unknown member of a scene object");
    // The search below starts at the file name, because the scratch folder's path in front of it
    // varies and may itself be broken over lines.
    const std::string shown = reloader->Notice().Shown();
    EXPECT_NE(shown.find("Level01.template.json\n/objects/0/colour\nunknown member of a scene object"),
              std::string::npos)
        << shown;
    // Looked at again and again, the broken file is not read again until it is saved again.
    Engine::Log::Capture log;
    // The capture starts after the problem was first reported, so a warning in these 60 frames and
    // three looks would mean the file was read again.
    for (int look = 0; look < 3; ++look) {
        ASSERT_TRUE(PlaysOn(20));
        reloader->Check();
    }
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{});
    EXPECT_EQ(CurrentLevel(), before.Get());
    EXPECT_EQ(reloader->Restarts(), 0);

    // A good save of another file does not hide the problem of this one.
    Edit("timelines/L1_Main.asset.json", R"("duration": 4.0)", R"("duration": 4.5)");
    EXPECT_NE(reloader->Notice().Shown(), "");
    // The timeline's good save does not restart the level while the level file is still broken.
    EXPECT_EQ(CurrentLevel(), before.Get());

    Save(kLevel, good);
    ASSERT_TRUE(PlaysOn(2));
    EXPECT_EQ(reloader->Problem(), "");
    EXPECT_EQ(reloader->Notice().Shown(), "");
    // One restart takes in both saves: the timeline's 4.5, held back until now, must show in the
    // new level too.
    EXPECT_EQ(reloader->Restarts(), 1);
    EXPECT_FALSE(before);
    EXPECT_EQ(
        CurrentLevel()->GetComponentInChildren<Engine::TimelinePlayer>(true)->TimelineAsset()->Duration(),
        4.5f);
}

TEST(ContentProblemNotice, BreaksLongLinesAfterASpaceOrASlash) {
    struct Case {
        std::string text;
        std::string wrapped;
    };
    // At a width of 40 the path breaks after "levels/", its 34th character, as the file name would
    // reach 55; the slash stays on the first line. At a space the space itself is dropped. With
    // neither to break at, 50 letters are cut into 40 and 10, and a newline already in the text is
    // kept.
    const std::vector<Case> cases = {
        {"short", "short"},
        {"/tmp/zandor-watch-1/Assets/levels/Level01.template.json",
         "/tmp/zandor-watch-1/Assets/levels/\nLevel01.template.json"},
        {"expected integer, got string while reading the health",
         "expected integer, got string while\nreading the health"},
        {std::string(50, 'x'), std::string(40, 'x') + "\n" + std::string(10, 'x')},
        {"one\ntwo", "one\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContentProblemNotice::Wrapped(c.text, 40), c.wrapped);
    }
}

}  // namespace
