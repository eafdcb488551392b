#pragma once
#include <string>

#include "App/SessionFile.h"

// A recorded session played back in a window (part of the window module): "" when every frame was played
// and the end matched, else why the replay stopped. Throws std::runtime_error when no window opens.
class ReplayedWindow {
public:
    static std::string Play(const Session& session);
};
