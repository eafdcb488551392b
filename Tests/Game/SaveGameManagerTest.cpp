#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/App.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Save/SaveStore.h"
#include "LevelFixture.h"
#include "Scripts/SaveGameManager.h"

using nlohmann::json;

namespace {

class SaveGameManagerTest : public Testing::GameTest {
protected:
    SaveGameManager& MakeManager() {
        return runtime.CreateObject("SaveGameManager").AddComponent<SaveGameManager>();
    }
    // What an earlier run left in the save file.
    static void Saved(const json& record, const json& coins = nullptr) {
        Engine::SaveStore store("savegame.json");
        store.Save("SaveData100", record);
        if (!coins.is_null())
            store.Save("Coins", coins);
        ASSERT_TRUE(store.Write());
    }
    // The value under a key of the file as it is on disk now; null when absent.
    static json OnDisk(const char* key) {
        return Engine::SaveStore("savegame.json").Load<json>(key, nullptr);
    }

    Testing::TempAssets folders;
};

}  // namespace

TEST_F(SaveGameManagerTest, WithoutASaveFileTheGameStartsAtLevelOneAndWritesNothingOnItsOwn) {
    SaveGameManager& manager = MakeManager();
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.Coins(), 0);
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
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 4}}));

    Engine::App::Quit();
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 5}})) << "the record is exactly {\"level\": N}";
    EXPECT_EQ(OnDisk("Coins"), json(120));
}

TEST_F(SaveGameManagerTest, PausingWritesAndResumingDoesNot) {
    SaveGameManager& manager = MakeManager();
    manager.OnLevelDone();
    manager.SetCoins(75);
    Engine::App::Pause(false);
    EXPECT_FALSE(std::filesystem::exists(folders.SaveFile()));
    Engine::App::Pause(true);
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 2}}));
    EXPECT_EQ(OnDisk("Coins"), json(75));

    manager.OnLevelDone();
    Engine::App::Pause(false);
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 2}}));
}

TEST_F(SaveGameManagerTest, ARecordOfAnotherShapeGivesTheDefaultWithAWarning) {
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
        Engine::DestroyImmediate(manager.sceneObject());
    }
}

TEST_F(SaveGameManagerTest, ADuplicateCopyNeverWritesItsDefaultRecord) {
    Saved({{"level", 4}});
    SaveGameManager& manager = MakeManager();
    manager.OnLevelDone();
    MakeManager();  // destroys itself at the end of the frame
    Engine::App::Pause(true);
    EXPECT_EQ(OnDisk("SaveData100"), (json{{"level", 5}}));
    Run(1);
    EXPECT_EQ(SaveGameManager::Instance(), &manager);
}
