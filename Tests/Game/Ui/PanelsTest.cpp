/*
 * Checks the game's panels in the shipped canvas: which one is showing, where clicks on their
 * buttons go and how the canvas lies before its camera. Taps are scripted at screen points worked
 * out from the buttons' world corners, and a separate tap source in the scene counts what the UI
 * lets through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Input/Finger.h"
#include "Engine/Input/TapSource.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/MainPanel.h"
#include "ShippedUiFixture.h"

using namespace Velnor::Zandor::Ui;

namespace {

class PanelsTest : public Testing::ShippedUiTest {};

// The screen point in the middle of a button's rectangle.
glm::vec2 MiddleOf(const Engine::Button& button, const Engine::Camera& camera) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    auto corners = button.GetComponent<Engine::UiRect>()->WorldCorners();
    return glm::vec2(camera.WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
}

}  // namespace

TEST_F(PanelsTest, ShowingTheGameOverPanelHidesTheIngamePanel) {
    ASSERT_NE(manager, nullptr);
    const Engine::Ref<IngamePanel> ingame = manager->ShowPanel<IngamePanel>();
    ASSERT_TRUE(ingame);
    EXPECT_TRUE(ingame->sceneObject().ActiveSelf());
    const Engine::Ref<GameOverPanel> gameOver = manager->ShowPanel<GameOverPanel>();
    ASSERT_TRUE(gameOver);
    EXPECT_FALSE(ingame->sceneObject().ActiveSelf());
    EXPECT_TRUE(gameOver->sceneObject().ActiveSelf());
    EXPECT_EQ(manager->GetCurrentPanel(), gameOver);
    // A panel that is shown takes the first place among its siblings, behind whatever follows it
    // on the canvas.
    EXPECT_EQ(manager->ShowPanel<MainPanel>()->transform().SiblingIndex(), 0);
}

TEST_F(PanelsTest, TheRetryAndNextButtonsReportTheirClicksAndKeepTheTapFromTheScene) {
    int taps = 0;
    runtime.CreateObject("Taps").AddComponent<Engine::TapSource>().OnFingerTap().AddListener(
        [&](Engine::Finger&) { ++taps; });
    std::vector<const char*> clicks;
    const Engine::Ref<GameOverPanel> gameOver = manager->ShowPanel<GameOverPanel>();
    gameOver->OnRetryClicked().AddListener([&] { clicks.push_back("retry"); });
    Run(1);
    // The frame numbers count from the start of the Runtime: one frame has run, the taps come in
    // frames 2 and 6, and the eight frames below reach frame 9.
    script.Tap(2, MiddleOf(*gameOver->retryButton, *manager->Camera()));
    script.Tap(6, {20, 20});
    Run(8);
    EXPECT_EQ(clicks, std::vector<const char*>{"retry"});
    EXPECT_EQ(taps, 1) << "only the tap beside the button reaches the tap source";

    const Engine::Ref<GameDonePanel> done = manager->ShowPanel<GameDonePanel>();
    done->OnNextClicked().AddListener([&] { clicks.push_back("next"); });
    Run(1);
    // Ten frames have run by now, so frame 12 is still ahead and the four frames below cover it.
    script.Tap(12, MiddleOf(*done->nextButton, *manager->Camera()));
    Run(4);
    EXPECT_EQ(clicks, (std::vector<const char*>{"retry", "next"}));
    EXPECT_EQ(taps, 1);
}

TEST_F(PanelsTest, TheShippedCanvasSitsOnItsCamerasPlane) {
    Run(1);
    EXPECT_EQ(manager->CanvasSize(), glm::vec2(720, 1280));
    const Engine::Camera& camera = *manager->Camera();
    const Engine::Plane plane = manager->CanvasPlane();
    const glm::vec3 onPlane = camera.ScreenToWorldPoint(100, 200, manager->Canvas()->PlaneDistance());
    EXPECT_NEAR(plane.GetDistanceToPoint(onPlane), 0.0f, 1e-3f);
    // The distance is signed: the camera lies 10 units from the plane on its negative side, so the
    // plane's normal points away from the camera.
    EXPECT_NEAR(plane.GetDistanceToPoint(camera.transform().Position()), -10.0f, 1e-3f);
}
