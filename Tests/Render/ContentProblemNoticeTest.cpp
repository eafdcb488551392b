/*
 * Plays the game on a scratch copy of its content and rewrites a level file under it, first broken
 * and then good again. The test steps frames until the reloader's banner appears or goes, and
 * compares the level's object id to tell whether the level was replaced. The fixture keeps the
 * copy, the count of saves and the assets root in step with the session that the base fixture
 * runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "App/ContentReloader.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "ImageComparison.h"
#include "Scripts/LevelMode.h"
#include "ShippedGameFixture.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

// The shipped game in a watched window (--watch), on a copy of its content.
class ContentProblemNoticeTest : public ShippedGameTest {
protected:
    void SetUp() override {
        // The copy and the root come before the base SetUp, so that the session starts on the
        // copy; TearDown undoes them in the reverse order.
        fs::copy(ZANDOR_ASSETS_SOURCE_DIR, assets, fs::copy_options::recursive);
        Engine::Assets::SetRoot(assets);
        watch = true;
        ShippedGameTest::SetUp();
    }
    void TearDown() override {
        ShippedGameTest::TearDown();
        Engine::Assets::SetRoot({});
    }

    // Writes the level file anew with a later modification time, as an editor's save does.
    void SaveLevel(const std::string& text) {
        const fs::path file = assets / "levels" / "Level01.template.json";
        const auto time = fs::last_write_time(file);
        std::ofstream(file) << text;
        // The stream above is a temporary, closed by now, so its write cannot overwrite this time.
        // From a file time t, the first save gives t + 1 s and the second (t + 1) + 2 = t + 3 s.
        fs::last_write_time(file, time + std::chrono::seconds(++saves));
    }
    std::string Level() const {
        std::ifstream in(assets / "levels" / "Level01.template.json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Engine::ObjectId LevelId() {
        const std::vector<LevelMode*> modes = Engine::FindAll<LevelMode>();
        return modes.empty() ? Engine::ObjectId{} : modes.front()->CurrentLevel().Id();
    }
    bool BannerShown() const {
        const Engine::SceneObject* banner = session->Reloader()->Notice().Banner();
        return banner && banner->ActiveInHierarchy();
    }

    // Declared before assets, which is initialised from its path.
    TempFolder scratch{"zandor-watch-window"};
    const fs::path assets = scratch.Path() / "Assets";
    int saves = 0;
};

}  // namespace

TEST_F(ContentProblemNoticeTest, ABrokenLevelShowsItsProblemOverThePlayingGameUntilItIsFixed) {
    ASSERT_TRUE(PlayUntil([] { return LevelId() != Engine::ObjectId{}; }));
    session->Bot()->SetPaused(true);  // the level stays the one played
    const Engine::ObjectId played = LevelId();
    const std::string good = Level();
    std::string broken = good;
    SaveLevel(broken.replace(broken.find("\"objects\": ["), 12, "\"objects\": [{\"colour\": 1},"));
    {
        Engine::Log::Capture log;
        ASSERT_TRUE(PlayUntil([this] { return BannerShown(); }));
    }
    ASSERT_NO_FATAL_FAILURE(Frame());  // the banner came after the last frame was drawn
    ExpectBannerShot("content-problem-notice.png");
    // The bad object was put in first, hence index 0 in the reported path.
    EXPECT_NE(session->Reloader()->Notice().Shown().find("/objects/0/colour"), std::string::npos);
    EXPECT_EQ(LevelId(), played);

    SaveLevel(good);
    ASSERT_TRUE(PlayUntil([this] { return !BannerShown(); }));
    // The broken save counted no restart; the good one counted one.
    EXPECT_EQ(session->Reloader()->Restarts(), 1);
}

}  // namespace Testing
