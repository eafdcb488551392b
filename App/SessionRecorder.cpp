/*
 * Builds a Session in memory while the game runs and saves it at the end. Begin fills in the
 * starting conditions and attaches the recorder to the input system, Record then adds each frame
 * it is handed, and Finish adds the closing checksum. Write comes last and refuses if Interrupt
 * was ever given a reason.
 */
#include "App/SessionRecorder.h"

#include <utility>

#include <fmt/format.h>

#include "App/SessionStart.h"
#include "Engine/Core/App.h"
#include "Engine/Input/InputSystem.h"

SessionRecorder::SessionRecorder(std::filesystem::path sessionFile, std::string rerecord, bool hand)
    : file(std::move(sessionFile)) {
    session.rerecord = std::move(rerecord);
    session.hand = hand;
}

void SessionRecorder::Begin(std::uint64_t seed) {
    session.version = SessionStart::Version();
    session.content = SessionStart::Content();
    session.save = SessionStart::SaveText();
    session.seed = seed;
    session.screen = Engine::App::ScreenSize();
    // Attached last, so a throw while reading the content or the save leaves no half-filled
    // recorder on the input system.
    Engine::InputSystem::Current().SetRecorder(this);
}

void SessionRecorder::Record(std::uint64_t frame, float deltaTime,
                             const std::vector<Engine::InputEvent>& events) {
    // Recording carries on after this; only Write turns the interruption into an error.
    if (Engine::App::ScreenSize() != session.screen)
        Interrupt("the screen changed size while recording, and a session replays at one size");
    session.AddFrame(deltaTime);
    for (const Engine::InputEvent& event : events)
        session.events.push_back({frame, event});
    // With checkEvery at 30, checksums are taken at frames 30, 60, 90 and so on.
    if (frame % session.checkEvery == 0)
        session.checks.push_back(StateChecksum::Take(frame));
}

void SessionRecorder::Finish() {
    session.end = StateChecksum::Take(session.frames);
}

void SessionRecorder::Interrupt(const std::string& reason) {
    if (interrupted.empty())
        interrupted = reason;
}

void SessionRecorder::Write() const {
    if (!interrupted.empty())
        throw SessionFileError(
            fmt::format("no session written to \"{}\": {}; record it again", file.string(), interrupted));
    SessionFile::Write(file, session);
}
