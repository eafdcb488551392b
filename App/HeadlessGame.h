#pragma once
#include "App/GameSession.h"

// Runs the game without a window at a fixed frame duration and prints what a player would see, until the
// levels asked for are done, the run stalls, or SIGINT/SIGTERM asks it to stop; each way out quits the
// game properly so that the save is written. A save that fails makes the exit code non-zero.
class HeadlessGame {
public:
    explicit HeadlessGame(SessionSettings settings) : settings(settings) {}

    // Returns the process exit code.
    int Run();

private:
    SessionSettings settings;
};
