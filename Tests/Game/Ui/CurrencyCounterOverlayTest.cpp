/*
 * Loads a scene with a UI of its own, shows the coin overlay through the UI manager and rewards
 * coins at points of the 3D scene. A burst has to start on the canvas plane at the spot where the
 * chosen scene camera sees the point, so the tests project both positions to the screen and
 * compare them. After that they tick the runtime and follow the label until the counter has
 * finished.
 */
#include "Scripts/Ui/CurrencyCounterOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Label.h"
#include "Scripts/Ui/CurrencyExplosion.h"
#include "Tests/Game/Ui/CoinFixture.h"
#include "Velnor/Base/Ui/UiManager.h"

using Velnor::Zandor::Ui::CurrencyCounterOverlay;
using Velnor::Zandor::Ui::CurrencyExplosion;

namespace {

// A 3D scene seen by a main camera and a side camera, and a UI whose canvas hangs 10 m in front of its own
// perspective camera far above; the coin overlay holds the counter near the top of the canvas.
class CurrencyCounterOverlayTest : public Testing::CoinTest {
protected:
    // Writes the files before loading the scene, because the scene names the element collection
    // and that names the overlay template. The manager can be fetched only once the scene is
    // loaded, and the overlay's label only once the overlay is shown.
    CurrencyCounterOverlayTest() {
        Write("ui/CoinElements.asset.json", R"({"type": "Velnor::Base::Ui::UiElementsCollection",
            "panels": ["ui/CoinOverlay.template.json"]})");
        // The counter hangs 100 units below the middle of the canvas's top edge. Its layer 30
        // matches the burst's collision mask, 1073741824 being 2 to the power of 30; on another
        // layer the coins would not hit it.
        Write("ui/CoinOverlay.template.json", R"({"objects": [
            {"id": 1, "name": "CoinOverlay", "active": false, "components": [
              {"type": "Engine::UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Velnor::Zandor::Ui::CurrencyCounterOverlay", "counter": {"ref": 5}}]},
            {"id": 2, "name": "Counter", "parent": {"ref": 1}, "layer": 30, "components": [
              {"type": "Engine::UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
               "anchoredPosition": [0, -100], "sizeDelta": [200, 80]},
              {"id": 3, "type": "Engine::Label", "text": "0"},
              {"id": 4, "type": "Engine::BoxCollider", "size": [120, 120, 120]},
              {"id": 5, "type": "Velnor::Zandor::Ui::CurrencyCounter", "text": {"ref": 3}, "collider": {"ref": 4},
               "currencyExplosionFab": "templates/CoinBurst.template.json"}]}]})");
        Write("scenes/CoinUi.scene.json", R"({"objects": [
            {"name": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Engine::Camera", "isMain": true}]},
            {"name": "SideCamera", "position": [10, 0, 0], "rotation": {"euler": [0, -90, 0]},
             "components": [{"type": "Engine::Camera"}]},
            {"id": 1, "name": "Ui"},
            {"id": 2, "name": "UiCamera", "parent": {"ref": 1}, "position": [0, 1000, 0],
             "components": [{"id": 3, "type": "Engine::Camera", "fieldOfView": 60}]},
            {"id": 4, "name": "UiCanvas", "parent": {"ref": 1}, "components": [
              {"type": "Engine::Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": 3},
               "planeDistance": 10},
              {"type": "Velnor::Base::Ui::UiManager", "uiElements": "ui/CoinElements.asset.json"}]}]})");
        Engine::Scenes::Load("CoinUi");
        Run(1);
        manager = Velnor::Base::Ui::UiManager::Instance().Get();
        overlay = manager->ShowOverlay<CurrencyCounterOverlay>().Get();
        Run(1);
        label = overlay->GetComponentInChildren<Engine::Label>();
        // Both scene cameras and the UI camera are found here, so the side camera is picked by
        // name.
        for (Engine::Camera* camera : Engine::FindAll<Engine::Camera>()) {
            if (camera->sceneObject().Name() == "SideCamera")
                side = camera;
        }
    }

    // Where the newest burst started, as the UI camera shows it: screen x, y and depth.
    glm::vec3 NewestBurstOnUiScreen() const {
        // Needs a burst to exist, since back() on an empty list is undefined. The tests here make
        // one burst each, so the last one is the one just fired.
        const std::vector<CurrencyExplosion*> bursts = Engine::FindAll<CurrencyExplosion>();
        return manager->Camera()->WorldToScreenPoint(bursts.back()->transform().Position());
    }

    // The label's number after each frame until counting is over.
    std::vector<int> RunWhileCounting() {
        const auto* counter = overlay->GetComponentInChildren<Velnor::Zandor::Ui::CurrencyCounter>();
        std::vector<int> shown;
        // The limit of 300 frames, five seconds at 60 per second, ends the loop even if the
        // counter never finishes.
        for (int frame = 0; frame < 300 && counter->IsCounting(); ++frame) {
            runtime.Tick(1.0f / 60.0f);
            shown.push_back(std::stoi(std::string(label->Text())));
        }
        return shown;
    }

    // Only x and y must agree with the scene camera. The depth is the canvas's plane distance of
    // 10: the point (1, 2, 5), for example, lies 15 in front of the main camera at z -10, yet its
    // burst starts 10 in front of the UI camera.
    static void ExpectSameScreenPoint(const glm::vec3& ui, const glm::vec3& scene) {
        EXPECT_NEAR(ui.x, scene.x, 0.05f);
        EXPECT_NEAR(ui.y, scene.y, 0.05f);
        EXPECT_NEAR(ui.z, 10.0f, 1e-3f) << "on the canvas plane";
    }

    // These pointers do not own their objects. The side camera stays null if the scene has none by
    // that name, so the test that uses it asserts it first.
    Velnor::Base::Ui::UiManager* manager = nullptr;
    CurrencyCounterOverlay* overlay = nullptr;
    Engine::Label* label = nullptr;
    Engine::Camera* side = nullptr;
};

}  // namespace

TEST_F(CurrencyCounterOverlayTest, SetCountShowsTheNumberOnTheCounter) {
    ASSERT_NE(overlay, nullptr);
    overlay->SetCount(7);
    EXPECT_EQ(label->Text(), "7");
}

TEST_F(CurrencyCounterOverlayTest, ARewardAtAScenePointStartsOnTheCanvasOverItAsTheMainCameraSeesIt) {
    ASSERT_NE(overlay, nullptr);
    const glm::vec3 coinSource{1, 2, 5};
    overlay->SetCount(7);
    // A null camera means the main camera. With no total given, the counter aims for 7 + 3 = 10.
    overlay->RewardCoins(coinSource, 3, nullptr);
    // Measured before any frame runs, while the burst is still where it was placed.
    ExpectSameScreenPoint(NewestBurstOnUiScreen(), Engine::Camera::Main()->WorldToScreenPoint(coinSource));

    const std::vector<int> shown = RunWhileCounting();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 10);
    // An 8 or 9 can only come from single coins arriving; a burst that missed would leave 7 until
    // the jump to 10.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v == 8 || v == 9; }))
        << "the coins flew into the counter on the canvas";
}

TEST_F(CurrencyCounterOverlayTest, ARewardSeenByAGivenCameraStartsOverThePointAsThatCameraSeesIt) {
    ASSERT_NE(side, nullptr);
    const glm::vec3 coinSource{1, 2, 5};
    overlay->SetCount(0);
    // Two coins worth one each cannot bring the count to 20, so the final number must come from
    // the total passed here.
    overlay->RewardCoins(coinSource, 2, 20, side);
    const glm::vec3 sideView = side->WorldToScreenPoint(coinSource);
    ExpectSameScreenPoint(NewestBurstOnUiScreen(), sideView);
    // The two cameras must see the point clearly apart, or the check above would also pass with
    // the wrong camera.
    EXPECT_GT(
        glm::length(glm::vec2(sideView) - glm::vec2(Engine::Camera::Main()->WorldToScreenPoint(coinSource))),
        10.0f);
    EXPECT_EQ(RunWhileCounting().back(), 20);
}
