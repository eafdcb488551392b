#pragma once
#include <filesystem>
#include <utility>

// Plays a recorded session back, headless or in a window, with no bot: the session's frame durations and
// input only, its seed, screen size and starting save (written into the save folder, which the caller has
// set: a scratch one unless the player named one). Stops at the first checksum that differs. Returns the
// process exit code: 0 when every checksum matched; 1 for a stale session (another version or other
// content: the message says how to record it again), a damaged file, a divergence or a game that failed.
class ReplayedGame {
public:
    ReplayedGame(std::filesystem::path file, bool inWindow) : file(std::move(file)), inWindow(inWindow) {}

    int Run();

private:
    std::filesystem::path file;
    bool inWindow;
};
