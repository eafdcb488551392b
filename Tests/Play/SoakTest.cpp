#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "Support/TempFolder.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// The peak resident memory in KiB of a headless run of the executable over `levels` levels, its story
// thrown away; -1 when the run failed. Ten frames a second play the same levels as sixty, in fewer frames.
long PeakMemoryOfRun(int levels) {
    const Testing::TempFolder saveDir("zandor-soak");
    const std::string count = std::to_string(levels);
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        execl(ZANDOR_EXECUTABLE, ZANDOR_EXECUTABLE, "--headless", "--autoplay", "--levels", count.c_str(),
              "--fixed-fps", "10", "--save-dir", saveDir.Path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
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
