/*
 * Runs the whole shipped game for menu tests and lets a test end it and start it again. SetUp
 * prepares an empty save folder, points the engine at it and at the shipped assets, and then
 * starts the game. Input goes through the script, whose frame numbers are relative to the running
 * Runtime, and the helpers that send input also tick the frames it needs.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Level.h"
#include "Scripts/LevelMode.h"
#include "Scripts/Main.h"
#include "Scripts/ZandorLayer.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Testing {

// The shipped game scene with scripted input, in a save folder of its own that outlives the Runtime, so
// that a test can start the game again on what the last run saved.
class ShippedMenusTest : public ::testing::Test {
protected:
    static constexpr glm::vec2 kMiddle{360.0f, 640.0f};
    static constexpr glm::vec2 kCorner{10.0f, 10.0f};

    void SetUp() override {
        // The test's name is part of the folder, so tests of different names do not share a save.
        saveDir =
            std::filesystem::path(::testing::TempDir()) /
            ("zandor-menus-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left a save behind, and the game would start from it.
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        Velnor::Zandor::RegisterLayer();
        Engine::Assets::SetRoot(ZANDOR_ASSETS_SOURCE_DIR);
        Engine::SaveStore::SetDirectory(saveDir);
        StartGame();
    }

    void TearDown() override {
        // The game ends while the save folder and the asset root are still set; the folder is
        // deleted last.
        EndGame();
        Engine::SaveStore::SetDirectory({});
        Engine::Assets::SetRoot({});
        std::filesystem::remove_all(saveDir);
    }

    void StartGame() {
        runtime = std::make_unique<Engine::Runtime>();
        script = std::make_unique<Engine::ScriptedInput>();
        Engine::Input::AddSource(*script);
        Engine::Scenes::Load("Main");
        Run(1);
    }

    // The script goes before the Runtime it was added to, the reverse of the order in StartGame.
    void EndGame() {
        script.reset();
        runtime.reset();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime->Tick(1.0f / 60.0f);
    }

    void TapAt(glm::vec2 screen) {
        script->Tap(runtime->FrameCount() + 1, screen);
        Run(2);
    }

    // The key goes down in the next frame and up in the one after, so two frames see the whole
    // press.
    void PressKey(int key) {
        script->SetKey(runtime->FrameCount() + 1, key, true);
        script->SetKey(runtime->FrameCount() + 2, key, false);
        Run(2);
    }

    // The start menu's button covers the screen.
    void PassTheMenu() { TapAt(kMiddle); }

    static Velnor::Base::Ui::UiManager& Ui() { return *Velnor::Base::Ui::UiManager::Instance(); }
    // The pointer is good for the current level alone; a restart puts another in its place, so ask
    // again afterwards.
    static Velnor::Zandor::Level* CurrentLevel() {
        return Main::Instance()->GameController()->GetGameMode<LevelMode>().CurrentLevel().Get();
    }

    nlohmann::json ReadSave() const {
        std::ifstream file(saveDir / "savegame.json");
        // Without exceptions, a missing or broken file gives a discarded value, for which
        // is_object() is false.
        return nlohmann::json::parse(file, nullptr, false);
    }

    std::filesystem::path saveDir;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::ScriptedInput> script;
};

}  // namespace Testing
