/*
 * Checks SaveGameManager, which reads the level and coins from the save file when it is created,
 * keeps changes in memory, and writes them when the application pauses or quits. A test prepares
 * the file with Saved, creates the manager, plays events on it, and compares its memory with the
 * file through OnDisk. Damaged records, numbers at the ends of their range, a duplicate manager
 * and a disk that refuses the write are covered too. The order matters: a file prepared after the
 * manager exists would not be read by it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/App.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Save/SaveStore.h"
#include "LevelFixture.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/SoundCues.h"
#include "Scripts/Ui/TapHint.h"
#include "Support/AllocationCounter.h"

using nlohmann::json;

namespace {

class SaveGameManagerTest : public Testing::GameTest {
protected:
    // The manager loads while the component is being added, so the level and coins can be read
    // without running a frame. A log capture meant to see loading messages must therefore start
    // before this call.
    SaveGameManager& MakeManager() {
        return runtime.CreateObject("SaveGameManager").AddComponent<SaveGameManager>();
    }
    // What an earlier run left in the save file.
    static void Saved(const json& record, const json& coins = nullptr) {
        // Goes through a store of its own, as a separate run of the game would. Without coins
        // their key is not touched, so a value already in the file stays.
        Engine::SaveStore store("savegame.json");
        store.Save("SaveData100", record);
        if (!coins.is_null())
            store.Save("Coins", coins);
        ASSERT_TRUE(store.Write());
    }
    // The value under a key of the file as it is on disk now; null when absent.
    static json OnDisk(const char* key) {
        // Opens a new store each time, so the answer comes from the file and not from what the
        // manager's store holds in memory.
        return Engine::SaveStore("savegame.json").Load<json>(key, nullptr);
    }

    Testing::TempAssets folders;
};

}  // namespace

TEST_F(SaveGameManagerTest, WithoutASaveFileTheGameStartsAtLevelOneAndWritesNothingOnItsOwn) {
    SaveGameManager& manager = MakeManager();
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.Coins(), 0);
    // Each of these changes or reports progress, yet none of them is a save point, so no file may
    // appear.
    manager.OnLevelStarted();
    manager.OnLevelDone();
    manager.OnLevelFailed();
    manager.SetCoins(30);
    Run(3);
    EXPECT_EQ(manager.Level(), 2);
    EXPECT_FALSE(std::filesystem::exists(folders.SaveFile()));
}

TEST_F(SaveGameManagerTest, TheDoneLevelLivesInMemoryUntilTheApplicationQuits) {
    Saved({{"level", 4}}, 120);
    SaveGameManager& manager = MakeManager();
    ASSERT_EQ(manager.Level(), 4);
    EXPECT_EQ(manager.Coins(), 120);
    manager.OnLevelDone();
    EXPECT_EQ(manager.Level(), 5);
    Run(2);
    // The manager already stands at level 5, while the file keeps 4 until a save point comes.
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 4}}));

    Engine::App::Quit();
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 5}})) << "the record is exactly {\"level\": N}";
    EXPECT_EQ(OnDisk("Coins"), json(120));
}

TEST_F(SaveGameManagerTest, PausingWritesAndResumingDoesNot) {
    SaveGameManager& manager = MakeManager();
    manager.OnLevelDone();
    manager.SetCoins(75);
    // Pause(false) is the resume notification; it arrives with unsaved progress in memory and must
    // still leave the disk alone.
    Engine::App::Pause(false);
    EXPECT_FALSE(std::filesystem::exists(folders.SaveFile()));
    Engine::App::Pause(true);
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 2}}));
    EXPECT_EQ(OnDisk("Coins"), json(75));

    manager.OnLevelDone();
    Engine::App::Pause(false);
    // Memory is at level 3 by now; the 2 on disk shows that the resume did not write.
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 2}}));
}

TEST_F(SaveGameManagerTest, ARecordOfAnotherShapeGivesTheDefaultWithAWarning) {
    // A string, a fraction, a number above the 32-bit maximum of 2147483647, a boolean, an object
    // without the key and a bare number. None may be converted, not even 2.5 to 2 or true to 1.
    const json records[] = {json{{"level", "3"}},  json{{"level", 2.5}}, json{{"level", 3000000000LL}},
                            json{{"level", true}}, json::object(),       json(7)};
    for (const json& record : records) {
        SCOPED_TRACE(record.dump());
        Saved(record);
        Engine::Log::Capture log;
        SaveGameManager& manager = MakeManager();
        EXPECT_EQ(manager.Level(), 1);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("the value under key \"SaveData100\" has the wrong shape"),
                  std::string::npos)
            << log.Warnings()[0];
        // Removed at once, since a manager still alive would make the next round's manager a
        // duplicate.
        Engine::DestroyImmediate(manager.sceneObject());
    }
}

TEST_F(SaveGameManagerTest, ADuplicateCopyNeverWritesItsDefaultRecord) {
    Saved({{"level", 4}});
    SaveGameManager& manager = MakeManager();
    manager.OnLevelDone();
    MakeManager();  // destroys itself at the end of the frame
    // The pause comes in the same frame, while the duplicate still exists. If it wrote as well,
    // its default level 1 could replace the 5.
    Engine::App::Pause(true);
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 5}}));
    Run(1);
    EXPECT_EQ(SaveGameManager::Instance(), &manager);
}

TEST_F(SaveGameManagerTest, ASavedLevelBelowOneIsKeptWithAWarning) {
    // All three fit the 32-bit type, so the record has the right shape; the value alone is odd,
    // and it is kept, not raised to 1.
    for (const std::int32_t level : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(level);
        Saved({{"level", level}});
        Engine::Log::Capture log;
        SaveGameManager& manager = MakeManager();
        EXPECT_EQ(manager.Level(), level);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(fmt::format("the saved level {} is below 1; it is kept", level)),
                  std::string::npos)
            << log.Warnings()[0];
        Engine::DestroyImmediate(manager.sceneObject());
    }
}

TEST_F(SaveGameManagerTest, TheHighestLevelNumberStaysWhenItIsDone) {
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    Saved({{"level", highest}});
    SaveGameManager& manager = MakeManager();
    Engine::Log::Capture log;
    // Adding 1 to 2147483647 would overflow a signed 32-bit integer, so the level stays put and a
    // warning is logged.
    manager.OnLevelDone();
    EXPECT_EQ(manager.Level(), highest);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("is the highest level number"), std::string::npos) << log.Warnings()[0];
    Engine::App::Quit();
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", highest}}));
}

TEST_F(SaveGameManagerTest, AddedCoinsStayAtTheEndsOfTheirRangeWithAWarning) {
    using Limits = std::numeric_limits<std::int32_t>;
    struct Case {
        std::int32_t coins, reward, total;
        bool warned;
    };
    // The second row lands exactly on the maximum and gives no warning; the third would pass it by
    // 7, so it is cut back and warned about. A negative total such as 5 - 10 = -5 is allowed, and
    // the last row would fall 5 below the minimum.
    const Case cases[] = {
        {100, 10, 110, false},
        {Limits::max() - 10, 10, Limits::max(), false},
        {Limits::max() - 3, 10, Limits::max(), true},
        {Limits::max(), Limits::max(), Limits::max(), true},
        {5, -10, -5, false},
        {Limits::min() + 5, -10, Limits::min(), true},
    };
    SaveGameManager& manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " + " << c.reward);
        manager.SetCoins(c.coins);
        // The capture starts after SetCoins, so a warning counted here comes from AddCoins.
        Engine::Log::Capture log;
        EXPECT_EQ(manager.AddCoins(c.reward), c.total);
        EXPECT_EQ(manager.Coins(), c.total);
        EXPECT_EQ(log.Warnings().size(), c.warned ? 1u : 0u);
    }
}

TEST_F(SaveGameManagerTest, AFailedSaveIsReportedAndTheProgressWrittenAtTheNextSavePoint) {
    Saved({{"level", 4}}, 30);
    SaveGameManager& manager = MakeManager();
    manager.OnLevelDone();
    manager.SetCoins(40);
    // A folder where the temporary file must go makes the write fail on any disk, for any user.
    std::filesystem::create_directory(folders.SaveFile().string() + ".tmp");
    Engine::Log::Capture log;
    Engine::App::Pause(true);
    EXPECT_TRUE(manager.LastSaveFailed());
    EXPECT_EQ(log.Errors().size(), 1u);
    // The failed write leaves the earlier file whole: it still holds level 4, not a partial
    // record.
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 4}}));

    std::filesystem::remove(folders.SaveFile().string() + ".tmp");
    // The progress stayed in memory through the failure, so the next save point writes it without
    // any further change, and LastSaveFailed is cleared.
    Engine::App::Pause(true);
    EXPECT_FALSE(manager.LastSaveFailed());
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 5}}));
    EXPECT_EQ(OnDisk("Coins"), json(40));
}

TEST_F(SaveGameManagerTest, WithoutASaveFileTheGamePlaysFromLevelOneAndEverySavePointFails) {
    // A path below a regular file cannot be created as a folder, so the store can neither open nor
    // write there, whatever rights the user has.
    std::ofstream(folders.SaveFile().parent_path() / "file") << "not a folder";
    Engine::SaveStore::SetDirectory(folders.SaveFile().parent_path() / "file" / "save");
    Engine::Log::Capture log;
    SaveGameManager& manager = MakeManager();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("cannot open the save file savegame.json"), std::string::npos)
        << log.Errors()[0];
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.Coins(), 0);
    manager.OnLevelStarted();
    manager.OnLevelDone();
    manager.OnLevelFailed();
    EXPECT_EQ(manager.Level(), 2);

    // Drops the error from opening the file, so the count below belongs to the save point alone.
    log.Clear();
    Engine::App::Pause(true);
    EXPECT_TRUE(manager.LastSaveFailed());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("progress not saved"), std::string::npos) << log.Errors()[0];
    Engine::App::Quit();
    EXPECT_TRUE(manager.LastSaveFailed());
}

// Learning the taps and muting are saved as the player plays, between save points: the manager made room
// for their keys when it opened the store, and the next save point writes them as before.
TEST_F(SaveGameManagerTest, WhatIsSavedInPlayAllocatesNothingAndIsWrittenAtTheNextSavePoint) {
    MakeManager();
    Engine::SaveStore& store = *SaveGameManager::Store();
    // Making room for a key must not make it look present: the hint counts as taught only after
    // the save below.
    EXPECT_FALSE(store.HasKey(Velnor::Zandor::Ui::TapHint::TaughtTag));
    {
        // The count covers the two saves alone; opening the store before and writing the file
        // after may allocate.
        const Testing::AllocationCounter counter;
        store.Save(Velnor::Zandor::Ui::TapHint::TaughtTag, true);
        store.Save(Velnor::Zandor::SoundCues::MutedTag, true);
        EXPECT_EQ(counter.Count(), 0u);
    }
    Engine::App::Pause(true);
    EXPECT_EQ(OnDisk(Velnor::Zandor::Ui::TapHint::TaughtTag), json(true));
    EXPECT_EQ(OnDisk(Velnor::Zandor::SoundCues::MutedTag), json(true));
}
