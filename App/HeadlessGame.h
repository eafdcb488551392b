#pragma once
#include <cstdio>

// Runs the game without a window at a fixed frame duration and prints what a player would see.
class HeadlessGame {
public:
    explicit HeadlessGame(float frameSeconds, std::FILE* story = stdout) : frame(frameSeconds), out(story) {}

    // From the loading scene until the game scene is in place. Returns the process exit code.
    int Run();

private:
    float frame;
    std::FILE* out;
};
