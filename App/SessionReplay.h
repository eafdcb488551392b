#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "App/SessionFile.h"
#include "Engine/Input/InputRecorder.h"
#include "Engine/Input/ScriptedInput.h"

// Plays a session's input into the current Runtime, as the only input source besides any the caller
// leaves attached, and checks the state against the session's checksums at their frames. Make it after the
// Runtime and before its first frame; destroy it before the Runtime.
class SessionReplay final : public Engine::InputRecorder {
public:
    explicit SessionReplay(const Session& session);
    ~SessionReplay() override;
    SessionReplay(const SessionReplay&) = delete;
    SessionReplay& operator=(const SessionReplay&) = delete;

    void Record(std::uint64_t frame, float deltaTime, const std::vector<Engine::InputEvent>& events) override;

    // Compares the state once the run has quit with the session's last checksum.
    void Finish();
    // "" while every checksum so far matched; else one line naming the first frame that differs and what.
    const std::string& Divergence() const { return divergence; }
    std::size_t ChecksMatched() const { return nextCheck; }

private:
    const Session& session;
    Engine::ScriptedInput input;
    std::size_t nextCheck = 0;
    std::uint64_t lastMatched = 0;  // frame of the last checksum that matched; 0: none yet
    std::string divergence;
};
