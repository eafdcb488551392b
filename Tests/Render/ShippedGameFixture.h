#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "App/Autoplay.h"
#include "App/WindowedSession.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Save/SaveStore.h"
#include "ImageComparison.h"
#include "Scripts/ZandorLayer.h"
#include "Support/TempFolder.h"
#include "WindowFixture.h"

namespace Testing {

// The shipped game from its loading screen on, in a small hidden window, played by the bot with the
// window's mouse, fixed frames and a fixed seed, as `zandor --screenshot --autoplay` does, in a save folder
// of its own.
class ShippedGameTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t kSeed = 7;
    // Long enough for the bot to play level 1 to its end.
    static constexpr int kLongestRunFrames = 60 * 120;

    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP()
                << "no display (DISPLAY is not set): run through Tools/with-display, which uses xvfb-run";
        // The references were drawn by Mesa's llvmpipe; a hardware driver rounds differently.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        Velnor::Zandor::RegisterLayer();
        Engine::SaveStore::SetDirectory(saveDir);

        Engine::WindowSettings settings;
        // Half the portrait default, fixed: the default shrinks to fit the display, which differs between
        // machines.
        settings.size = {360, 640};
        settings.hidden = true;
        settings.fixedDeltaTime = kFrame;
        settings.runWhilePaused = true;
        session = std::make_unique<WindowedSession>(
            SessionSettings{.seed = kSeed, .autoplay = true, .story = nullptr}, settings, watch);
    }

    void TearDown() override {
        session.reset();
        Engine::SaveStore::SetDirectory({});
    }

    void Frame() {
        ASSERT_TRUE(session->Frame());
        ++frames;
    }

    // Frames until the state holds; false when it took too long.
    bool PlayUntil(const std::function<bool()>& state) {
        while (!state()) {
            if (frames >= kLongestRunFrames)
                return false;
            Frame();
            if (::testing::Test::HasFatalFailure())
                return false;
        }
        return true;
    }

    RgbImage Screenshot() const {
        Engine::SceneRenderer& renderer = session->Game().GetRenderer();
        RgbImage image;
        renderer.ReadPixels(image.pixels);
        image.width = renderer.FrameSize().x;
        image.height = renderer.FrameSize().y;
        return image;
    }

    // Takes a screenshot, keeps it as `name` in the render output, and checks that a banner's dark red lies
    // across the top of the screen.
    void ExpectBannerShot(const std::string& name) const {
        const RgbImage shot = Screenshot();
        SavePng(std::string(ZANDOR_RENDER_OUTPUT) + "/" + name, shot);
        const std::uint8_t* top = shot.At(8, 4);
        EXPECT_GT(top[0], 90);
        EXPECT_LT(top[1], 60);
        EXPECT_LT(top[2], 60);
    }

    TempFolder folder{"zandor-shots"};
    const std::filesystem::path saveDir = folder.Path();
    bool watch = false;  // content files saved while playing are read again
    std::unique_ptr<WindowedSession> session;
    int frames = 0;
};

}  // namespace Testing
