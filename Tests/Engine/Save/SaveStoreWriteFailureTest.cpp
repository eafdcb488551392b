/*
 * Makes single steps of a save fail on purpose and checks what is left on disk, what is logged and
 * what Write returns. Each test starts from a directory with a save and a backup, then tells the
 * injected file system which step to fail before calling Write. Failures before the file is
 * replaced must leave the old save untouched, while a failed directory sync comes after that
 * point. Results are read back through the test directory or a store with default options, so the
 * injected failures do not affect the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "FaultyFileSystem.h"
#include "LevelRecord.h"
#include "SaveTestDirectory.h"

using Step = Testing::FaultyFileSystem::Step;
using Testing::LevelRecord;

namespace {

// A store over a file holding level 2, its backup holding level 1, and a file system that fails on demand.
struct FailingStore {
    // Two writes are needed, since the first has nothing to back up. They go through a store with
    // default options, so the failing file system plays no part in the setup. The checks use
    // EXPECT because a fatal assertion returns from its function, which a constructor does not
    // allow.
    explicit FailingStore(const Testing::SaveTestDirectory& directory) {
        {
            Engine::SaveStore writer("savegame.json");
            for (int level = 1; level <= 2; ++level) {
                writer.Save("SaveData100", LevelRecord{level});
                EXPECT_TRUE(writer.Write());
            }
        }
        // The text of the level 2 save, compared later with the main file when a write fails and
        // with the backup when it succeeds.
        before = directory.ReadText("savegame.json");
        Engine::SaveStore::Options options;
        options.fileSystem = fileSystem;
        store = std::make_unique<Engine::SaveStore>("savegame.json", options);
    }

    // Initialised before the constructor body runs, so the options can take it. The pointer kept
    // here lets a test switch failures on and off after the store is built.
    std::shared_ptr<Testing::FaultyFileSystem> fileSystem = std::make_shared<Testing::FaultyFileSystem>();
    std::unique_ptr<Engine::SaveStore> store;
    std::string before;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(SaveStore, AFailedWriteKeepsTheOldFileAndLogsTheFileAndTheReason) {
    struct Case {
        Step step;
        std::errc error;
        const char* named;  // the step as the log names it
    };
    const Case cases[] = {
        {Step::Write, std::errc::no_space_on_device, "write "},
        {Step::Sync, std::errc::io_error, "fsync "},
        {Step::Close, std::errc::io_error, "close "},
        {Step::Rename, std::errc::read_only_file_system, "rename "},
    };
    // A new directory and store for each case keep one failure from affecting the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        Testing::SaveTestDirectory directory;
        FailingStore failing(directory);
        failing.fileSystem->Fail(c.step, c.error);
        failing.store->Save("SaveData100", LevelRecord{9});
        Engine::Log::Capture log;

        EXPECT_FALSE(failing.store->Write());
        EXPECT_EQ(directory.ReadText("savegame.json"), failing.before);
        // The temporary file is gone even when the failing step is the rename, by which time it
        // was complete.
        EXPECT_EQ(directory.Names(), (std::vector<std::string>{"savegame.json", "savegame.json.bak"}));
        ASSERT_EQ(log.Errors().size(), 1u);
        const std::string error = log.Errors()[0];
        EXPECT_TRUE(Contains(error, "Could not write save file " + directory.File("savegame.json").string()))
            << error;
        // The step's name ends in a space, so this expects text such as "fsync " directly followed
        // by the temporary file's path.
        EXPECT_TRUE(Contains(error, c.named + directory.File("savegame.json.tmp").string())) << error;
        EXPECT_TRUE(Contains(error, std::make_error_code(c.error).message())) << error;

        // Once the disk works again the same store writes.
        failing.fileSystem->Heal();
        // Level 9 is not saved again: the store kept it in memory through the failed write.
        EXPECT_TRUE(failing.store->Write());
        EXPECT_EQ(Engine::SaveStore("savegame.json").Load("SaveData100", LevelRecord{}).level, 9);
    }
}

TEST(SaveStore, WithoutHardLinksTheBackupIsACopy) {
    Testing::SaveTestDirectory directory;
    FailingStore failing(directory);
    // Refusing the link makes the store fall back to copying the old save. That is not a failure,
    // so Write succeeds and nothing is logged.
    failing.fileSystem->Fail(Step::Link, std::errc::operation_not_permitted);
    failing.store->Save("SaveData100", LevelRecord{3});
    Engine::Log::Capture log;
    EXPECT_TRUE(failing.store->Write());
    EXPECT_EQ(directory.ReadText("savegame.json.bak"), failing.before);
    EXPECT_EQ(std::filesystem::hard_link_count(directory.File("savegame.json.bak")), 1u);
    EXPECT_EQ(Engine::SaveStore("savegame.json").Load("SaveData100", LevelRecord{}).level, 3);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveStore, AFailedDirectorySyncIsReportedThoughTheFileIsReplaced) {
    Testing::SaveTestDirectory directory;
    FailingStore failing(directory);
    failing.fileSystem->Fail(Step::SyncDirectory, std::errc::io_error);
    failing.store->Save("SaveData100", LevelRecord{3});
    Engine::Log::Capture log;
    // False does not mean here that the old save is still in place. The rename has already
    // happened, so the new level is readable and the old text has become the backup; only its
    // durability is in doubt.
    EXPECT_FALSE(failing.store->Write());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Contains(log.Errors()[0], "may not survive a power loss")) << log.Errors()[0];
    EXPECT_EQ(directory.ReadText("savegame.json.bak"), failing.before);
    EXPECT_EQ(Engine::SaveStore("savegame.json").Load("SaveData100", LevelRecord{}).level, 3);
}

TEST(SaveStore, WithoutSyncToDiskTheStoreStillWritesAndKeepsTheBackup) {
    Testing::SaveTestDirectory directory;
    FailingStore failing(directory);
    // Every file fsync would now fail, so a successful write shows that none was made.
    failing.fileSystem->Fail(Step::Sync, std::errc::io_error);
    Engine::SaveStore::Options options;
    options.syncToDisk = false;
    options.fileSystem = failing.fileSystem;
    // A second store on the same file, sharing the failing file system but built with syncing off;
    // the fixture's own store is not used.
    Engine::SaveStore store("savegame.json", options);
    store.Save("SaveData100", LevelRecord{3});
    EXPECT_TRUE(store.Write());
    EXPECT_EQ(directory.ReadText("savegame.json.bak"), failing.before);
}
