/*
 * Loads a data asset, changes its file on disk and checks which paths ContentWatcher::Changes
 * returns. The watcher is given no paths: a file becomes watched by being loaded through
 * Engine::Assets, so a test loads first and asks afterwards. Each call to Changes also uses up
 * what it tells, which makes the order of calls matter.
 */
#include "Engine/Content/ContentWatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Tests/Engine/Content/ContentFixture.h"

namespace Testing {
namespace {

using Changes = std::vector<std::string>;

class ContentWatcherTest : public ContentTest {
protected:
    // Writes the file anew with a later modification time, as an editor's save does.
    void Save(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = assets.Root() / path;
        // The old time must be read before the write replaces it, and the file must already exist,
        // as last_write_time throws otherwise.
        const auto before = std::filesystem::last_write_time(file);
        Write(path, text);
        // Two writes in quick succession can get the same time on a file system with coarse
        // timestamps. Moving it two seconds past the old one makes the save visible without
        // waiting.
        std::filesystem::last_write_time(file, before + std::chrono::seconds(2));
    }
};

TEST_F(ContentWatcherTest, TellsEachChangeOfAFileTheContentReadOnce) {
    Write("values/Count.asset.json", R"({"type": "Testing::Counter", "value": 1})");
    Engine::Assets::Load<Counter>("values/Count.asset.json");
    Engine::ContentWatcher watcher;
    EXPECT_EQ(watcher.Changes(), Changes{});
    EXPECT_EQ(watcher.WatchedFiles(), 1u);

    Save("values/Count.asset.json", R"({"type": "Testing::Counter", "value": 2})");
    EXPECT_EQ(watcher.Changes(), Changes{"values/Count.asset.json"});
    // The change was told by the call before, so asking again gives nothing.
    EXPECT_EQ(watcher.Changes(), Changes{});

    // A removed file is told by its path just like a saved one.
    std::filesystem::remove(assets.Root() / "values/Count.asset.json");
    EXPECT_EQ(watcher.Changes(), Changes{"values/Count.asset.json"});
}

// The first look may come a while after the game read the file: a save in between is not lost.
TEST_F(ContentWatcherTest, AChangeBeforeTheFirstLookIsToldToo) {
    Write("values/Count.asset.json", R"({"type": "Testing::Counter", "value": 1})");
    Engine::Assets::Load<Counter>("values/Count.asset.json");
    // The save comes before the watcher even exists, so the state to compare with must date from
    // the load and not from the watcher's first look.
    Save("values/Count.asset.json", R"({"type": "Testing::Counter", "value": 2})");
    Engine::ContentWatcher watcher;
    EXPECT_EQ(watcher.Changes(), Changes{"values/Count.asset.json"});
}

TEST_F(ContentWatcherTest, FilesTheContentNeverReadAreNotWatched) {
    Write("values/Read.asset.json", R"({"type": "Testing::Counter", "value": 1})");
    Write("values/Unread.asset.json", R"({"type": "Testing::Counter", "value": 1})");
    Engine::Assets::Load<Counter>("values/Read.asset.json");
    Engine::ContentWatcher watcher;
    // This first look is thrown away, so the empty answer below speaks for the save alone.
    watcher.Changes();
    Save("values/Unread.asset.json", R"({"type": "Testing::Counter", "value": 2})");
    EXPECT_EQ(watcher.Changes(), Changes{});
    EXPECT_EQ(watcher.WatchedFiles(), 1u);
}

}  // namespace
}  // namespace Testing
