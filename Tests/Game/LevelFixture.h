#pragma once
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/Ui/UiRect.h"
#include "GameFixture.h"
#include "Scripts/Level.h"
#include "Scripts/LevelInputHandler.h"
#include "Scripts/MasterDirector.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Support/TempFolder.h"
#include "Velnor/Base/Ui/UiManager.h"
#include "Velnor/Base/Values/IntValue.h"

namespace Testing {

// A temporary Assets/ folder with a copy of the shipped UI, a loot overlay among its panels and the loot
// counter asset that the level, its director and the overlay share. Also a temporary save folder.
class TempAssets {
public:
    TempAssets() : root(Testing::MakeTempFolder("zandor-level")) {
        std::filesystem::create_directories(root / "assets");
        std::filesystem::create_directories(root / "save");
        std::filesystem::copy(std::filesystem::path(ZANDOR_ASSETS_SOURCE_DIR) / "ui", root / "assets/ui",
                              std::filesystem::copy_options::recursive);
        Write("ui/UiElements.asset.json", R"({
  "type": "Velnor::Base::Ui::UiElementsCollection",
  "panels": ["ui/IngamePanel.template.json", "ui/GameOverPanel.template.json",
             "ui/HandOverlay.template.json", "ui/LootOverlay.template.json"]
})");
        Write("ui/LootOverlay.template.json", R"({"objects": [
  {"id": 1, "name": "LootOverlay", "active": false, "components": [
    {"type": "Engine::UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Velnor::Zandor::Ui::LootOverlay", "claimLeft": {"ref": 11}, "claimRight": {"ref": 21},
     "pistolHat": {"ref": 3}, "rifleHat": {"ref": 4}, "lootCounter": "values/LootCounter.asset.json"}]},
  {"name": "ClaimLeft", "parent": {"ref": 1}, "components": [
    {"type": "Engine::UiRect", "anchorMin": [0.25, 0.1], "anchorMax": [0.25, 0.1], "sizeDelta": [200, 100]},
    {"type": "Engine::Image"}, {"id": 11, "type": "Engine::Button"}]},
  {"name": "ClaimRight", "parent": {"ref": 1}, "components": [
    {"type": "Engine::UiRect", "anchorMin": [0.75, 0.1], "anchorMax": [0.75, 0.1], "sizeDelta": [200, 100]},
    {"type": "Engine::Image"}, {"id": 21, "type": "Engine::Button"}]},
  {"id": 3, "name": "PistolHat", "parent": {"ref": 1}, "active": false},
  {"id": 4, "name": "RifleHat", "parent": {"ref": 1}, "active": false}
]})");
        Write("values/LootCounter.asset.json", R"({"type": "Velnor::Base::Values::IntValue", "value": 0})");
        Engine::Assets::SetRoot(root / "assets");
        Engine::SaveStore::SetDirectory(root / "save");
    }
    ~TempAssets() {
        Engine::Assets::SetRoot({});
        Engine::SaveStore::SetDirectory({});
        std::filesystem::remove_all(root);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path SaveFile() const { return root / "save" / "savegame.json"; }
    // Also the store's backup, which it would open in place of a missing file.
    void ClearSave() const {
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
    }

private:
    std::filesystem::path root;
};

// One level built in code as the templates author it, with the shipped UI canvas, a main camera that
// looks at the dice along +Z, and scripted taps.
class LevelTest : public GameTest {
protected:
    LevelTest() {
        Engine::Input::AddSource(script);
        Engine::Instantiate(Engine::Assets::LoadTemplate<Engine::SceneObject>("ui/UiCanvas.template.json"));
        ui = Velnor::Base::Ui::UiManager::Instance().Get();
        Engine::SceneObject& eye = runtime.CreateObject("MainCamera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        counter = &Engine::Assets::Load<Velnor::Base::Values::IntValue>("values/LootCounter.asset.json");

        Engine::SceneObject& root = runtime.CreateObject("Level", nullptr, false);
        dice = MakeDiceArea();
        dice.area->transform().SetParent(&root.transform());
        root.AddComponent<Engine::TapSource>();
        auto& input = root.AddComponent<LevelInputHandler>();
        director = &root.AddComponent<Velnor::Zandor::MasterDirector>();
        director->diceArea = dice.area;
        director->lootCounter = counter;
        level = &root.AddComponent<Velnor::Zandor::Level>();
        level->inputHandler = input;
        level->masterDirector = director;
        level->lootCounter = counter;
        root.SetActive(true);
        Run(2);  // first frames: starts run, colliders enter the physics world
    }

    // A tap (press and release a frame later) of one finger, delivered before this returns.
    void TapAt(glm::vec2 screen, int pointer = 0) {
        script.Tap(runtime.FrameCount() + 1, screen, 1, pointer);
        Run(2);
    }
    glm::vec2 ScreenOf(const Engine::Component& component) const {
        return glm::vec2(camera->WorldToScreenPoint(component.transform().Position()));
    }
    // Somewhere on screen with no die and no button.
    static glm::vec2 Nowhere() { return {360, 1100}; }

    // Shows the dice and charges the knife die.
    void ChargeKnife() {
        director->_ShowDice();
        Tap(*dice.knife);
        Tap(*dice.knife);
        ASSERT_EQ(dice.knife->CurrentState(), Velnor::Zandor::Dice::State::Charged);
    }

    Engine::Ref<Velnor::Zandor::Ui::LootOverlay> Overlay() const {
        return ui->GetOverlay<Velnor::Zandor::Ui::LootOverlay>();
    }
    // A click on the left claim button, after a frame: the overlay listens to its buttons from its first
    // frame on, and no click can come earlier.
    void Claim() {
        Run(1);
        Overlay()->claimLeft->Click();
    }
    // The screen point in the middle of a button's rectangle, as the UI camera shows it.
    glm::vec2 MiddleOf(Engine::Button& button) const {
        const auto corners = button.GetComponent<Engine::UiRect>()->WorldCorners();
        return glm::vec2(ui->Camera()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    }

    TempAssets assets;
    Engine::ScriptedInput script;
    Velnor::Base::Ui::UiManager* ui = nullptr;
    Engine::Camera* camera = nullptr;
    Velnor::Base::Values::IntValue* counter = nullptr;
    Area dice{};
    Velnor::Zandor::MasterDirector* director = nullptr;
    Velnor::Zandor::Level* level = nullptr;
};

}  // namespace Testing
