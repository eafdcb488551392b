/*
 * Starts the game scene from files and checks which level comes up for a given save. Each test
 * prepares the level list and the save file first, then creates a runtime, loads the scene and
 * ticks one frame, in which Main enters the level mode. The mode asks the generator for the saved
 * level, creates it under itself and shows the ingame panel. The temporary assets are shared by
 * the whole test, while runtimes come and go inside it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Save/SaveStore.h"
#include "LevelFixture.h"
#include "Scripts/GameStateValue.h"
#include "Scripts/Level.h"
#include "Scripts/LevelMode.h"
#include "Scripts/Main.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/ZandorLayer.h"
#include "Velnor/Base/Ui/UiManager.h"

using Velnor::Base::Ui::UiManager;
using Velnor::Zandor::Level;
using Velnor::Zandor::Ui::IngamePanel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A game scene as the shipped one is meant to be: Main with its controller and level mode, the save game
// manager and the UI, with three small levels told apart by their root's name.
class LevelModeTest : public ::testing::Test {
protected:
    // Writes content only. No runtime exists yet, so a test can still replace the level list or
    // the save before anything is loaded.
    LevelModeTest() {
        Velnor::Zandor::RegisterLayer();
        for (const char* name : {"Level1", "Level2", "Level3"}) {
            // The root is authored at (4, 5, 6), away from the origin, so that the later check for
            // position zero proves the level was moved when it was created.
            assets.Write(std::string("levels/") + name + ".template.json", R"({"objects": [
  {"id": 1, "name": ")" + std::string(name) + R"(", "position": [4, 5, 6], "components": [
    {"type": "Engine::TapSource"},
    {"id": 3, "type": "LevelInputHandler"},
    {"id": 4, "type": "Velnor::Zandor::MasterDirector", "lootCounter": "values/LootCounter.asset.json"},
    {"type": "Velnor::Zandor::Level", "inputHandler": {"ref": 3}, "masterDirector": {"ref": 4},
     "lootCounter": "values/LootCounter.asset.json"}]}
]})");
        }
        Levels(
            R"(["levels/Level1.template.json", "levels/Level2.template.json", "levels/Level3.template.json"])");
        assets.Write("values/Variables.asset.json", R"({"type": "Variables"})");
        assets.Write("values/TestVariables.asset.json", R"({"type": "TestVariables"})");
        // The scene ties the start-up chain together by references: Main's controller lists the
        // level mode (id 11), and the level mode names the generator asset that Levels() writes.
        assets.Write("scenes/Main.scene.json", R"({"objects": [
  {"id": 1, "name": "Main", "components": [
    {"id": 2, "type": "Velnor::Base::Components::GameModeController", "gameModeList": [{"ref": 11}]},
    {"type": "Main", "variables": "values/Variables.asset.json",
     "testVariables": "values/TestVariables.asset.json"}]},
  {"name": "LevelMode", "parent": {"ref": 1}, "components": [
    {"id": 11, "type": "LevelMode", "levelGenerator": "levels/LevelGenerator.asset.json"}]},
  {"name": "SaveGameManager", "components": [{"type": "SaveGameManager"}]},
  {"name": "Ui", "components": [
    {"type": "Engine::Canvas"},
    {"type": "Velnor::Base::Ui::UiManager", "uiElements": "ui/UiElements.asset.json"}]}
]})");
    }

    // Replaces the generator asset with the given JSON array. It has to run before the scene is
    // loaded to have an effect; the test level stays switched off so that the list decides.
    void Levels(const std::string& list) {
        assets.Write("levels/LevelGenerator.asset.json",
                     R"({"type": "LevelGenerator", "levels": )" + list +
                         R"(, "testLevel": {"use": false, "value": null}})");
    }
    // The save file as an earlier run left it: none, or a level record.
    void SavedLevel(std::optional<int> level) {
        assets.ClearSave();
        if (level) {
            Engine::SaveStore store("savegame.json");
            store.Save("SaveData100", nlohmann::json{{"level", *level}});
            ASSERT_TRUE(store.Write());
        }
    }

    // Looks the level mode up afresh on each call, since every runtime has its own. With none
    // loaded, at(0) throws instead of reading past the end.
    static LevelMode& Mode() { return *Engine::FindAllLoaded<LevelMode>().at(0); }

    Testing::TempAssets assets;
};

}  // namespace

TEST_F(LevelModeTest, StartUpCreatesTheSavedLevelUnderTheLevelModeAndShowsTheIngamePanel) {
    struct Case {
        std::optional<int> saved;
        const char* level;
    };
    // No save counts as level 1. Higher numbers wrap around the three templates: 4 gives (4 - 1)
    // mod 3 = 0, so Level1, and 8 gives 7 mod 3 = 1, so Level2. Zero falls back to the first
    // level.
    const Case cases[] = {{std::nullopt, "Level1"},
                          {1, "Level1"},
                          {2, "Level2"},
                          {3, "Level3"},
                          {4, "Level1"},
                          {0, "Level1"},
                          {8, "Level2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? "saved level " + std::to_string(*c.saved) : "no save file");
        SavedLevel(c.saved);
        // A new runtime for each case, created after the save is written, makes every round a
        // separate start of the game.
        Engine::Runtime runtime;
        Engine::Scenes::Load("Main");
        EXPECT_EQ(Engine::App::TargetFrameRate(), 60);
        const Engine::Ref<Main> main = Main::Instance();
        ASSERT_TRUE(main);
        EXPECT_EQ(main->GameController(), main->GetComponent<Velnor::Base::Components::GameModeController>());
        EXPECT_TRUE(main->Variables());
        EXPECT_TRUE(main->TestVariables());
        // Loading alone creates no level; the tick below is needed before there is one to inspect.
        EXPECT_FALSE(Mode().CurrentLevel()) << "Main enters the level mode in its first frame";

        runtime.Tick(kFrame);
        const Engine::Ref<Level> level = Mode().CurrentLevel();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->sceneObject().Name(), c.level);
        EXPECT_EQ(level->transform().Parent(), &Mode().transform());
        EXPECT_EQ(level->transform().Position(), glm::vec3(0.0f));
        EXPECT_TRUE(level->sceneObject().ActiveInHierarchy());
        // Exactly one level may exist, so a second one created by mistake fails even if the
        // current one is right.
        EXPECT_EQ(Engine::FindAll<Level>().size(), 1u);
        const Engine::Ref<IngamePanel> panel = UiManager::Instance()->GetCurrentPanelAs<IngamePanel>();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->sceneObject().ActiveSelf());
    }
}

// The generator's exception ends the start of the level mode before a level or a panel exists. It
// does not leave Tick: it arrives in the log, which is why the test reads it there.
TEST_F(LevelModeTest, WithoutLevelTemplatesNoLevelIsCreatedAndNoPanelShown) {
    Levels("[]");
    SavedLevel(std::nullopt);
    Engine::Runtime runtime;
    // The capture is in place before the scene loads, so it sees exceptions from loading and from
    // the first frame.
    Engine::Log::Capture log;
    Engine::Scenes::Load("Main");
    runtime.Tick(kFrame);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception),
              std::vector<std::string>{
                  "LevelGenerator 'LevelGenerator': levels is empty; it needs at least one level template"});
    EXPECT_FALSE(Mode().CurrentLevel());
    EXPECT_TRUE(Engine::FindAllLoaded<Level>().empty());
    EXPECT_FALSE(UiManager::Instance()->GetCurrentPanel());
}

// The asset stores the state as text, so the names of the enumerators are part of the file format.
// The number of GameDone is pinned separately because nothing in the asset would reveal a change
// to it.
TEST_F(LevelModeTest, AGameStateValueHoldsOneOfTheStatesByName) {
    assets.Write("values/GameState.asset.json", R"({"type": "GameStateValue", "value": "GameOver"})");
    Engine::Runtime runtime;
    GameStateValue& state = Engine::Assets::Load<GameStateValue>("values/GameState.asset.json");
    EXPECT_EQ(state.Value(), GameState::GameOver);
    EXPECT_EQ(static_cast<int>(GameState::GameDone), 10);
}
