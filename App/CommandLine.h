#pragma once
#include <string>

#include "App/GameSession.h"
#include "App/WindowedPlay.h"

// What one start of the executable is asked to do, read from its arguments.
struct RunRequest {
    enum class Mode { Window, Headless, Screenshot, Replay, ValidateContent, WriteSchemas, Help, Version };
    Mode mode = Mode::Window;
    SessionSettings session;
    ScreenshotRequest screenshot;
    WindowChoice window;
    std::string saveDir;     // empty: see SaveDirGiven
    std::string assetsDir;   // empty: $ZANDOR_ASSETS_DIR, else the built-in folder
    std::string logFile;     // empty: the log goes to stderr
    std::string schemasDir;  // for WriteSchemas
    std::string text;        // for Help and Version: what to print
    bool hand = false;       // the hand that follows the pointer shows from the start
    // Sessions: --record writes one of a headless or windowed run; --replay plays one (Mode::Replay).
    std::string recordFile;
    std::string rerecord;  // the command that records the same session again
    std::string replayFile;
    bool replayInWindow = false;
};

// The executable's command line: flags, their defaults and checks, and which flags each mode uses.
class CommandLine {
public:
    // Throws UsageError for an unknown flag, a bad value or a flag that does nothing in the mode the
    // arguments (and, for the window, whether a display exists) choose.
    static RunRequest Parse(int argc, const char* const* argv, bool displayAvailable);
};
