#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "App/Autoplay.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/WindowedGame.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Save/SaveStore.h"
#include "ImageComparison.h"
#include "Scripts/DiceArea.h"
#include "Scripts/Target.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Velnor/Base/Runtime/Ui/UiManager.h"
#include "Scripts/ZandorLayer.h"
#include "WindowFixture.h"

namespace Testing {
namespace {

constexpr std::uint64_t kSeed = 7;
// Long enough for the bot to reach the loot of level 1.
constexpr int kLongestRunFrames = 60 * 120;

bool DiceShown() {
    for (const Velnor::Zandor::DiceArea* area : Engine::FindAll<Velnor::Zandor::DiceArea>()) {
        if (area->IsActive())
            return true;
    }
    return false;
}

bool TargetOutlined() {
    for (const Velnor::Zandor::Target* target : Engine::FindAll<Velnor::Zandor::Target>()) {
        if (target->TargetOutline() && target->TargetOutline()->Enabled())
            return true;
    }
    return false;
}

bool LootShown() {
    for (const Velnor::Base::Ui::UiManager* ui : Engine::FindAll<Velnor::Base::Ui::UiManager>()) {
        if (ui->IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>())
            return true;
    }
    return false;
}

// The shipped game from its loading screen on, in a small hidden window, played by the bot with fixed frames
// and a fixed seed, as `zandor --screenshot --autoplay` does, in a save folder of its own.
class ShippedGameScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP()
                << "no display (DISPLAY is not set): run through Tools/with-display, which uses xvfb-run";
        // The references were drawn by Mesa's llvmpipe; a hardware driver rounds differently.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        Velnor::Zandor::RegisterLayer();
        saveDir =
            std::filesystem::path(::testing::TempDir()) /
            ("zandor-shots-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(saveDir);
        Engine::SaveStore::SetDirectory(saveDir);

        runtime = std::make_unique<Engine::Runtime>(
            Engine::RuntimeSettings{.seed = kSeed, .backgroundThreads = false});
        Engine::WindowSettings settings;
        // Half the portrait default, fixed: the default shrinks to fit the display, which differs between
        // machines.
        settings.size = {360, 640};
        settings.hidden = true;
        settings.fixedDeltaTime = kFrame;
        settings.runWhilePaused = true;
        game = std::make_unique<Engine::WindowedGame>(*runtime, settings);
        Engine::Scenes::Load("Loading");
        bot = std::make_unique<Autoplay>();
    }

    // The bot goes first: it holds on to the Runtime's input and bus.
    void TearDown() override {
        bot.reset();
        game.reset();
        runtime.reset();
        Engine::SaveStore::SetDirectory({});
        std::filesystem::remove_all(saveDir);
    }

    void Frame() {
        ASSERT_TRUE(game->Frame());
        ++frames;
        bot->Step();
    }

    // Frames until the state holds, then `settle` more for its fades and tweens to come to rest, with the bot
    // paused so that no tap ends the state meanwhile; the state must still hold then.
    void PlayUntil(const std::function<bool()>& state, const std::string& what, int settle) {
        while (!state()) {
            ASSERT_LT(frames, kLongestRunFrames) << what << " never showed";
            ASSERT_NO_FATAL_FAILURE(Frame());
        }
        RecordProperty("FirstFrame", frames);
        bot->SetPaused(true);
        for (int i = 0; i < settle; ++i)
            ASSERT_NO_FATAL_FAILURE(Frame());
        ASSERT_TRUE(state()) << what << " was gone " << settle << " frames after frame " << frames - settle;
    }

    void ExpectPictureMatches(const std::string& reference) const {
        RgbImage image;
        game->GetRenderer().ReadPixels(image.pixels);
        image.width = game->GetRenderer().FrameSize().x;
        image.height = game->GetRenderer().FrameSize().y;
        const Comparison comparison = CompareWithReference(reference, image);
        EXPECT_TRUE(comparison.matches) << comparison.message;
    }

    std::filesystem::path saveDir;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::WindowedGame> game;
    std::unique_ptr<Autoplay> bot;
    int frames = 0;
};

// Two frames in, the file is read and the bar stands at half.
TEST_F(ShippedGameScreenshot, LoadingScreenShowsTheBar) {
    ASSERT_NO_FATAL_FAILURE(Frame());
    ASSERT_NO_FATAL_FAILURE(Frame());
    ASSERT_EQ(runtime->ActiveScene().Name(), "Loading");
    ExpectPictureMatches("game-loading");
}

TEST_F(ShippedGameScreenshot, LevelOneWithTheDiceShown) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DiceShown, "the dice", 30));
    ExpectPictureMatches("game-dice");
}

TEST_F(ShippedGameScreenshot, TargetOutlinedAfterADieIsCharged) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(TargetOutlined, "a target's outline", 30));
    ExpectPictureMatches("game-target-outlined");
}

TEST_F(ShippedGameScreenshot, LootOverlayShown) {
    ASSERT_NO_FATAL_FAILURE(PlayUntil(LootShown, "the loot overlay", 30));
    ExpectPictureMatches("game-loot");
}

}  // namespace
}  // namespace Testing
