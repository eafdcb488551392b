/*
 * Checks what a SaveStore does when its current file is damaged, missing, unreadable or not a
 * regular file. The tests put files in a scratch directory, capture the log and open a store,
 * whose constructor does the recovery. A bad file is moved aside under a name with the time in it,
 * then the backup is tried, and failing that the store starts empty. A fixed clock makes those
 * names predictable, and the different level numbers show where a loaded record came from.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "FaultyFileSystem.h"
#include "LevelRecord.h"
#include "SaveTestDirectory.h"

using Testing::LevelRecord;

namespace {

// Level 3 differs from the default of 1 and from the levels saved by the tests, so loading 3
// proves that the backup was used.
const std::string backupText = R"({"SaveData100": {"level": 3}})";

// 2026-12-22 22:15:00 UTC, so the names of files moved aside are known.
Engine::SaveStore::Options AtFixedTime() {
    Engine::SaveStore::Options options;
    options.clock = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1797977700)); };
    return options;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A store object holding one array under "Deep" nested depth levels, as file text.
std::string NestedUnderAKey(int depth) {
    // The enclosing object is a level of its own: a depth of 2 gives {"Deep": [[]]}, which is
    // three levels deep.
    return R"({"Deep": )" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

}  // namespace

TEST(SaveStore, ADamagedFileIsMovedAsideReportedAndTheBackupOpened) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Valid JSON is not enough, since a store must be an object at the top; the array, number and
    // string rows test that. MaxDepth arrays inside the object make MaxDepth + 1 levels, one too
    // many. The last row passes the size limit by the 14 characters around the filler.
    const Case cases[] = {
        {"truncated", R"({"SaveData100": {"level": 4)"},
        {"empty", ""},
        {"not JSON", "level=4"},
        {"an array", "[4]"},
        {"a number", "4"},
        {"a string", R"("level 4")"},
        {"nested 100,000 deep", NestedUnderAKey(100000)},
        {"nested one level deeper than allowed", NestedUnderAKey(Engine::SaveStore::MaxDepth)},
        {"larger than a save file may be",
         R"({"Filler": ")" + std::string(Engine::SaveStore::MaxFileBytes, 'a') + R"("})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::SaveTestDirectory directory;
        directory.WriteText("savegame.json", c.text);
        directory.WriteText("savegame.json.bak", backupText);
        Engine::Log::Capture log;
        Engine::SaveStore store("savegame.json", AtFixedTime());

        EXPECT_EQ(store.Load("SaveData100", LevelRecord{}).level, 3);
        const std::string aside = "savegame.json.damaged-20261222T221500Z";
        // There is no savegame.json at this point: opening the backup only reads it, and a current
        // file appears with the next write.
        EXPECT_EQ(directory.Names(), (std::vector<std::string>{"savegame.json.bak", aside}));
        // The damaged text is kept unchanged, so a player's data could still be recovered by hand.
        EXPECT_EQ(directory.ReadText(aside), c.text);
        // An assertion that ends the test is needed here, because the lines below index the first
        // entry.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(Contains(log.Errors()[0], directory.File("savegame.json").string() + " is damaged"))
            << log.Errors()[0];
        EXPECT_TRUE(Contains(log.Errors()[0], directory.File(aside).string())) << log.Errors()[0];
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_TRUE(Contains(log.Warnings()[0], "Opened the backup")) << log.Warnings()[0];

        // The next write makes a new current file; the backup and the damaged file stay as they are.
        store.Save("SaveData100", LevelRecord{4});
        ASSERT_TRUE(store.Write());
        // A second store reads the file from disk, so this does not merely show what the first one
        // holds in memory.
        EXPECT_EQ(Engine::SaveStore("savegame.json").Load("SaveData100", LevelRecord{}).level, 4);
        EXPECT_EQ(directory.ReadText("savegame.json.bak"), backupText);
        EXPECT_EQ(directory.ReadText(aside), c.text);
    }
}

// Both the plain name and the one ending in -1 are taken, so the file must go to -2 and the older
// damaged files must keep their content.
TEST(SaveStore, MovingAsideCountsUpWhenTheNameIsTaken) {
    Testing::SaveTestDirectory directory;
    directory.WriteText("savegame.json", "{");
    directory.WriteText("savegame.json.damaged-20261222T221500Z", "first");
    directory.WriteText("savegame.json.damaged-20261222T221500Z-1", "second");
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json", AtFixedTime());
    EXPECT_EQ(directory.ReadText("savegame.json.damaged-20261222T221500Z"), "first");
    EXPECT_EQ(directory.ReadText("savegame.json.damaged-20261222T221500Z-1"), "second");
    EXPECT_EQ(directory.ReadText("savegame.json.damaged-20261222T221500Z-2"), "{");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Contains(log.Errors()[0], "savegame.json.damaged-20261222T221500Z-2")) << log.Errors()[0];
}

TEST(SaveStore, WithoutAUsableBackupADamagedFileGivesAnEmptyStore) {
    struct Case {
        const char* what;
        std::optional<std::string> backup;
        std::vector<std::string> namesAfter;
    };
    // The rows list the files left after opening. A damaged backup is moved aside as well, so
    // nothing remains under either usual name.
    const Case cases[] = {
        {"no backup", std::nullopt, {"savegame.json.damaged-20261222T221500Z"}},
        {"damaged backup",
         "[3",
         {"savegame.json.bak.damaged-20261222T221500Z", "savegame.json.damaged-20261222T221500Z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::SaveTestDirectory directory;
        directory.WriteText("savegame.json", R"({"SaveData100": )");
        if (c.backup)
            directory.WriteText("savegame.json.bak", *c.backup);
        Engine::Log::Capture log;
        Engine::SaveStore store("savegame.json", AtFixedTime());
        EXPECT_FALSE(store.HasKey("SaveData100"));
        EXPECT_EQ(directory.Names(), c.namesAfter);
        // One error is logged for each file moved aside: one without a backup, two when the backup
        // is damaged too.
        EXPECT_EQ(log.Errors().size(), c.namesAfter.size());
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_TRUE(Contains(log.Warnings()[0], "no usable backup")) << log.Warnings()[0];
    }
}

// A missing current file is not damage, so there is a warning but no error. Nothing is moved aside
// either, which is why the fixed clock is not needed.
TEST(SaveStore, AMissingFileWithABackupOpensTheBackup) {
    Testing::SaveTestDirectory directory;
    directory.WriteText("savegame.json.bak", backupText);
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json");
    EXPECT_EQ(store.Load("SaveData100", LevelRecord{}).level, 3);
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(Contains(log.Warnings()[0], directory.File("savegame.json.bak").string()))
        << log.Warnings()[0];
}

TEST(SaveStore, AFileThatCannotBeReadIsTreatedAsDamaged) {
    Testing::SaveTestDirectory directory;
    // A directory under the save file's name exists but cannot be read as a file, and unlike a
    // file it fails for root too.
    std::filesystem::create_directory(directory.File("savegame.json"));
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json", AtFixedTime());
    EXPECT_TRUE(std::filesystem::is_directory(directory.File("savegame.json.damaged-20261222T221500Z")));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Contains(log.Errors()[0], "cannot be read")) << log.Errors()[0];
    // Moving the directory aside has freed the name, so a normal write works again.
    store.Save("Coins", 1);
    EXPECT_TRUE(store.Write());
}

TEST(SaveStore, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    Testing::SaveTestDirectory directory;
    directory.WriteText("savegame.json", "{\"Coins\": ");
    auto fileSystem = std::make_shared<Testing::FaultyFileSystem>();
    // Moving aside needs a rename, so this failure leaves the damaged file in its place.
    fileSystem->Fail(Testing::FaultyFileSystem::Step::Rename, std::errc::permission_denied);
    Engine::SaveStore::Options options = AtFixedTime();
    options.fileSystem = fileSystem;
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json", options);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Contains(log.Errors()[0], "could not be moved aside")) << log.Errors()[0];

    // The disk works again from here, so the refused write below can only come from the store
    // remembering that the damaged file is still there.
    fileSystem->Heal();
    // Drops the error from opening, so the count below covers the write alone.
    log.Clear();
    store.Save("Coins", 5);
    EXPECT_FALSE(store.Write());
    EXPECT_EQ(directory.ReadText("savegame.json"), "{\"Coins\": ");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(
        Contains(log.Errors()[0], "Not writing save file " + directory.File("savegame.json").string()))
        << log.Errors()[0];
}

TEST(SaveStore, ATruncatedFileNeverCrashesAndGivesTheRecordTheBackupOrAnEmptyStore) {
    std::string full;
    {
        // The inner block ends the first store and its directory before the loop makes its own;
        // only the text is kept.
        Testing::SaveTestDirectory directory;
        Engine::SaveStore store("savegame.json");
        store.Save("SaveData100", LevelRecord{7});
        store.Save("Coins", 120);
        ASSERT_TRUE(store.Write());
        full = directory.ReadText("savegame.json");
    }
    // Only a cut in the trailing white space leaves the whole record.
    const std::size_t complete = full.rfind('}') + 1;
    // Goes from an empty file to the uncut one, both included, and tries every length with and
    // without a backup.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "length " << length << (withBackup ? " with" : " without") << " backup");
            Testing::SaveTestDirectory directory;
            directory.WriteText("savegame.json", full.substr(0, length));
            if (withBackup)
                directory.WriteText("savegame.json.bak", backupText);
            Engine::Log::Capture log;
            Engine::SaveStore store("savegame.json", AtFixedTime());
            const int level = store.Load("SaveData100", LevelRecord{}).level;
            if (length >= complete) {
                EXPECT_EQ(level, 7);
                EXPECT_EQ(store.Load("Coins", 0), 120);
                EXPECT_TRUE(log.Entries().empty());
                continue;
            }
            // A cut file gives 3 from the backup, or 1 from the default record when there is none;
            // 7 would mean that part of the cut file had been believed.
            EXPECT_EQ(level, withBackup ? 3 : 1);
            // Coins was saved only in the full file, so finding it would mean that damaged content
            // had leaked into the store.
            EXPECT_FALSE(store.HasKey("Coins"));
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_TRUE(Contains(log.Errors()[0], "is damaged")) << log.Errors()[0];
            EXPECT_EQ(directory.ReadText("savegame.json.damaged-20261222T221500Z"), full.substr(0, length));
        }
    }
}

TEST(SaveStore, AFileNestedAsDeepAsAllowedOpens) {
    Testing::SaveTestDirectory directory;
    // One less than MaxDepth, because the object around the arrays supplies the last level.
    directory.WriteText("savegame.json", NestedUnderAKey(Engine::SaveStore::MaxDepth - 1));
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json");
    EXPECT_TRUE(store.HasKey("Deep"));
    EXPECT_TRUE(log.Entries().empty());
    // Writing has to accept the same depth as reading, or a store that opened could not be saved
    // again.
    EXPECT_TRUE(store.Write());
}

TEST(SaveStore, ANameThatHoldsNoRegularFileIsMovedAsideWithoutWaitingOnIt) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end. A store that simply opened and read the name would hang or fill the memory.
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::SaveTestDirectory directory;
        c.make(directory.File("savegame.json"));
        directory.WriteText("savegame.json.bak", backupText);
        Engine::Log::Capture log;
        Engine::SaveStore store("savegame.json", AtFixedTime());

        EXPECT_EQ(store.Load("SaveData100", LevelRecord{}).level, 3);
        // The entry itself is renamed: for the link that means the link and not the device it
        // points to.
        EXPECT_EQ(directory.Names(),
                  (std::vector<std::string>{"savegame.json.bak", "savegame.json.damaged-20261222T221500Z"}));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(Contains(log.Errors()[0], "not a regular file")) << log.Errors()[0];
        // With the odd entry out of the way, the write can put a regular file under the name.
        EXPECT_TRUE(store.Write());
    }
}
