#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "App/SaveFailedNotice.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "ImageComparison.h"
#include "Scripts/SaveGameManager.h"
#include "ShippedGameFixture.h"

namespace Testing {
namespace {

class SaveFailedNoticeTest : public ShippedGameTest {
protected:
    // A pause is the windowed game's save point; resuming right after keeps the game playing.
    void PauseAndResume() {
        Engine::App::Pause(true);
        Engine::App::Pause(false);
        for (int i = 0; i < 3; ++i)
            ASSERT_NO_FATAL_FAILURE(Frame());
    }

    bool BannerShown() const {
        const Engine::SceneObject* banner = session->Notice().Banner();
        return banner && banner->ActiveInHierarchy();
    }
};

}  // namespace

TEST_F(SaveFailedNoticeTest, ABannerShowsWhileTheLastSaveFailedAndGoesOnceOneIsWritten) {
    ASSERT_TRUE(PlayUntil([] { return !Engine::FindAll<SaveGameManager>().empty(); }));
    session->Bot()->SetPaused(true);
    ASSERT_NO_FATAL_FAILURE(PauseAndResume());
    EXPECT_FALSE(BannerShown()) << "a save that was written shows nothing";

    // A folder where the temporary file must go fails the write on any disk, for any user.
    const std::filesystem::path blocker = saveDir / "savegame.json.tmp";
    std::filesystem::create_directory(blocker);
    {
        Engine::Log::Capture log;
        ASSERT_NO_FATAL_FAILURE(PauseAndResume());
    }
    ASSERT_TRUE(BannerShown());
    ExpectBannerShot("save-failed-notice.png");

    std::filesystem::remove(blocker);
    ASSERT_NO_FATAL_FAILURE(PauseAndResume());
    EXPECT_FALSE(BannerShown());
}

}  // namespace Testing
