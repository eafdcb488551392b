#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

// The libraries that only a window needs are the module's: the executable itself starts without them.
TEST(WindowModule, TheExecutableLoadsNoWindowSoundOrGraphicsLibrary) {
    Testing::ZandorLaunch launch;
    // The dynamic loader lists what it loads at start and stops there, as ldd does.
    launch.environment = {"LD_TRACE_LOADED_OBJECTS=1"};
    const Testing::ZandorRun run = Testing::RunZandor(launch);
    // The C library is loaded by every build (the C++ one is linked in when Bullet is).
    ASSERT_NE(run.output.find("libc.so"), std::string::npos) << run.output;
    for (const char* library : {"libSDL2", "libX11", "libGL", "libEGL", "libepoxy", "libasound", "libpulse",
                                "libfreetype", "libwayland"}) {
        SCOPED_TRACE(library);
        EXPECT_EQ(run.output.find(library), std::string::npos) << run.output;
    }
}

// Without the module beside it the executable still plays headless, and a window run says what is missing.
TEST(WindowModule, AnExecutableWithoutItsModulePlaysHeadlessAndExplainsAMissingWindow) {
    const Testing::TempFolder scratch("zandor-lone");
    const std::filesystem::path lone = scratch.Path() / "zandor";
    std::filesystem::copy_file(ZANDOR_EXECUTABLE, lone);
    Testing::ZandorLaunch headless;
    headless.executable = lone.string();
    headless.arguments = {"--headless", "--autoplay", "--levels", "1"};
    const Testing::ZandorRun played = Testing::RunZandor(headless);
    EXPECT_TRUE(WIFEXITED(played.status) && WEXITSTATUS(played.status) == 0) << played.output;
    EXPECT_NE(played.output.find("progress saved: level 2"), std::string::npos) << played.output;

    Testing::ZandorLaunch window;
    window.executable = lone.string();
    window.arguments = {"--screenshot", (scratch.Path() / "shot.png").string(), "--frames", "2"};
    const Testing::ZandorRun refused = Testing::RunZandor(window);
    EXPECT_TRUE(WIFEXITED(refused.status) && WEXITSTATUS(refused.status) == 1) << refused.output;
    EXPECT_NE(refused.output.find("cannot load the window module " +
                                  (scratch.Path() / "libzandor_window.so").string()),
              std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("or play with --headless"), std::string::npos) << refused.output;
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "shot.png"));
}
