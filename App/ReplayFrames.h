#pragma once
#include <cstdint>
#include <string>

#include "App/GameSession.h"
#include "App/SessionFile.h"
#include "App/SessionReplay.h"

// What a replay does the same way headless and in a window: its settings, its frames, its end.
class ReplayFrames {
public:
    // The session's seed and screen, no bot, and no end but the session's own.
    static SessionSettings Settings(const Session& session);

    // Plays every frame of the session with `frame`, which returns why it could not ("" when it could).
    // "" when every frame was played; else why the replay stopped.
    template <class F>
    static std::string Play(const Session& session, const SessionReplay& replay, F&& frame) {
        for (const Session::Steps& steps : session.steps) {
            for (std::uint64_t i = 0; i < steps.frames; ++i) {
                if (std::string stop = frame(steps.seconds); !stop.empty())
                    return stop;
                if (std::string stop = Stopped(replay); !stop.empty())
                    return stop;
            }
        }
        return {};
    }

    // After the last frame, once the game has quit: "" when the end matched too.
    static std::string Ended(SessionReplay& replay, const Session& session);

private:
    // Why the replay stops after this frame; "" to go on.
    static std::string Stopped(const SessionReplay& replay);
};
