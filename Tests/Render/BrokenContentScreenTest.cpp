/*
 * Spoils one level in a scratch copy of the assets, plays that copy through the windowed
 * screenshot run, and judges the outcome by the exit code and by counting text-coloured pixels in
 * the saved picture. The file is altered before the assets root points at it, and the root and
 * save folder are reset before the checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "App/WindowedPlay.h"
#include "Engine/Content/Assets.h"
#include "Engine/Save/SaveStore.h"
#include "ImageComparison.h"
#include "Scripts/ZandorLayer.h"
#include "Support/TempFolder.h"
#include "WindowFixture.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the problem's colour (#FF9A8A), as text antialiased on the dark backdrop leaves some exact.
int ProblemPixels(const Testing::RgbImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = image.At(x, y);
            // #FF9A8A is 255, 154, 138, so green and blue may stray by about 20 either way; the
            // condition adds 1 or 0.
            count += pixel[0] > 230 && pixel[1] > 130 && pixel[1] < 175 && pixel[2] > 115 && pixel[2] < 160;
        }
    }
    return count;
}

}  // namespace

// A broken level in a window: the loading screen shows the problem where the bar was, and the run fails.
TEST(BrokenContentScreen, TheLoadingScreenShowsTheProblemAndTheRunFails) {
    if (!Testing::HasDisplay())
        GTEST_SKIP()
            << "no display (DISPLAY is not set): run through Tools/with-display, which uses xvfb-run";
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Testing::TempFolder scratch("zandor-broken-screen");
    const fs::path assets = scratch.Path() / "Assets";
    fs::copy(ZANDOR_ASSETS_SOURCE_DIR, assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "Level02.template.json";
    std::ifstream in(level);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The searched text is 12 characters long, and the new object lands in front of the level's
    // own. Were the text not found, replace would throw std::out_of_range and fail the test.
    text.replace(text.find("\"objects\": ["), 12, "\"objects\": [{\"colour\": 1},");
    std::ofstream(level) << text;

    Engine::Assets::SetRoot(assets);
    Engine::SaveStore::SetDirectory(scratch.Path() / "save");
    Velnor::Zandor::RegisterLayer();
    const fs::path picture = scratch.Path() / "broken.png";
    SessionSettings settings;
    settings.story = nullptr;
    const int exitCode = WindowedPlay::Screenshot(settings, {picture.string(), 30}, {{360, 640}, false});
    // Reset ahead of the checks, since a failing ASSERT_GT leaves the test at once.
    Engine::Assets::SetRoot({});
    Engine::SaveStore::SetDirectory({});

    EXPECT_EQ(exitCode, 1);
    const Testing::RgbImage image = Testing::LoadPng(picture.string());
    ASSERT_GT(image.width, 0);
    EXPECT_GT(ProblemPixels(image), 200);
}
