/*
 * Feeds a recorded session back as scripted input and compares the running game with the session's
 * checksums. The constructor schedules every event up front under its frame number, then registers
 * as the input system's recorder, which serves purely as a per-frame hook: Record ignores the
 * duration and events it is given. The first mismatch fills `divergence`, and from then on neither
 * Record nor Finish compares anything.
 */
#include "App/SessionReplay.h"

#include <fmt/format.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputSystem.h"

// Keeps a reference to `played`, not a copy, so the session must outlive this object.
SessionReplay::SessionReplay(const Session& played) : session(played) {
    for (const Session::Event& e : session.events) {
        switch (e.event.kind) {
            case Engine::InputEventKind::PointerDown:
                input.Press(e.frame, e.event.position, e.event.code);
                break;
            case Engine::InputEventKind::PointerMove:
                input.Move(e.frame, e.event.position, e.event.code);
                break;
            case Engine::InputEventKind::PointerUp:
                input.Release(e.frame, e.event.position, e.event.code);
                break;
            case Engine::InputEventKind::KeyDown:
            case Engine::InputEventKind::KeyUp:
                input.SetKey(e.frame, e.event.code, e.event.kind == Engine::InputEventKind::KeyDown);
                break;
        }
    }
    Engine::Input::AddSource(input);
    Engine::InputSystem::Current().SetRecorder(this);
}

SessionReplay::~SessionReplay() {
    // Without a Runtime there is no current input system to detach from.
    if (Engine::Runtime::TryCurrent())
        Engine::InputSystem::Current().SetRecorder(nullptr);
}

void SessionReplay::Finish() {
    // An earlier divergence is kept because it lies closer to the cause; a session cut short has
    // no end state to compare.
    if (!divergence.empty() || !session.end)
        return;
    const std::string differences =
        StateChecksum::Differences(*session.end, StateChecksum::Take(session.frames));
    if (!differences.empty())
        divergence = fmt::format(
            "the replay parts from the recording at its end, after frame {}; what differs: {}; if the game "
            "was "
            "meant to change, record it again with: {}",
            session.frames, differences, session.rerecord);
}

void SessionReplay::Record(std::uint64_t frame, float, const std::vector<Engine::InputEvent>&) {
    // Only the next check is looked at, so `checks` must be in ascending frame order. With checks
    // at 30 and 60, a match at 30 moves nextCheck to 1, and a mismatch at 60 reports that frame 30
    // still matched.
    if (!divergence.empty() || nextCheck >= session.checks.size() || session.checks[nextCheck].frame != frame)
        return;
    const StateChecksum now = StateChecksum::Take(frame);
    const std::string differences = StateChecksum::Differences(session.checks[nextCheck], now);
    if (differences.empty()) {
        lastMatched = frame;
        ++nextCheck;
        return;
    }
    const std::string since = lastMatched == 0
                                  ? "the first check"
                                  : fmt::format("the check at frame {} still matched", lastMatched);
    divergence = fmt::format("the replay parts from the recording at frame {} ({}); what differs: {}", frame,
                             since, differences);
}
