#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

// How to start the game's executable for a test.
struct ZandorLaunch {
    std::vector<std::string> arguments;
    // Another copy of the executable; empty: the one built beside the tests.
    std::string executable;
    // The run is killed (SIGKILL) once it has taken this long.
    std::chrono::seconds timeout{60};
    // Sent at once, before the executable has even started: it waits, blocked, for the game to take it.
    int signalAtStart = 0;
    // Started by root, the run drops to the user nobody, so that permissions bind it as they bind a player.
    bool unprivileged = false;
    // Run through Tools/with-display, so that a window opens (under Xvfb where there is no display).
    bool withDisplay = false;
    // Set in the run's environment ("NAME=value"), or taken out of it ("NAME").
    std::vector<std::string> environment;
    // Called with each line written, and the process, which it may signal.
    std::function<void(const std::string& line, pid_t process)> onLine;
};

struct ZandorRun {
    bool timedOut = false;
    int status = 0;          // as waitpid reports it
    std::string output;      // stdout and stderr together
    long peakMemoryKiB = 0;  // the run's peak resident memory
};

// Runs the executable built beside the tests and waits for it to end or to run out of time.
ZandorRun RunZandor(const ZandorLaunch& launch);

}  // namespace Testing
