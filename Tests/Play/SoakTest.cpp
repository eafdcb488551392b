#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <string>

#include "Support/TempFolder.h"
#include "ZandorProcess.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// The peak resident memory in KiB of a headless run of the executable over `levels` levels; -1 when the run
// failed. Ten frames a second play the same levels as sixty, in fewer frames.
long PeakMemoryOfRun(int levels) {
    const Testing::TempFolder saveDir("zandor-soak");
    Testing::ZandorLaunch launch;
    launch.arguments = {"--headless",  "--autoplay", "--levels",   std::to_string(levels),
                        "--fixed-fps", "10",         "--save-dir", saveDir.Path().string()};
    launch.timeout = std::chrono::seconds(110);
    const Testing::ZandorRun run = Testing::RunZandor(launch);
    if (run.timedOut || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
        return -1;
    return run.peakMemoryKiB;
}

}  // namespace

// A session of any length runs in the memory it needed once warm: hundreds of levels (about three hours
// of play) take no more than ten, give or take what the allocator keeps. Memory that grew by a few KiB
// with every level would add megabytes.
TEST(Soak, HundredsOfLevelsPeakAtTheMemoryOfTen) {
    if (kSanitized)
        GTEST_SKIP() << "the address sanitizer holds freed memory back, so peak memory grows with any run";
    constexpr long kAllowanceKiB = 1024;
    constexpr int kLevels = 600;
    const long ten = PeakMemoryOfRun(10);
    const long hundreds = PeakMemoryOfRun(kLevels);
    ASSERT_GT(ten, 0) << "the run of 10 levels failed";
    ASSERT_GT(hundreds, 0) << "the run of " << kLevels << " levels failed";
    EXPECT_LE(hundreds, ten + kAllowanceKiB)
        << "10 levels: " << ten << " KiB, " << kLevels << " levels: " << hundreds << " KiB";
}
