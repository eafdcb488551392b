#pragma once

// Turns SIGINT and SIGTERM into a flag that the game loop reads once per frame, so that a stopped run
// still goes through the quit notifications (and writes the save) on the main thread.
class QuitSignal {
public:
    QuitSignal() = delete;

    // Also unblocks both, so that one sent before the handler was in place is not lost.
    static void Install();
    static bool Requested();
    // The signal that asked to quit, 0 when none did.
    static int Number();
    // For tests: as if the signal had arrived.
    static void Raise(int signalNumber);
    static void Reset();
};
