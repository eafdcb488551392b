#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "App/SessionFile.h"
#include "Engine/Input/InputRecorder.h"

// Records a run as a session: started once the run's Runtime exists and before its first frame, it takes
// every frame's duration and input where the engine applies them, and a state checksum every
// Session::checkEvery frames. Write puts it in its file when the run is over.
class SessionRecorder final : public Engine::InputRecorder {
public:
    // `rerecord`: the command that records this session again, for the message of a stale replay.
    SessionRecorder(std::filesystem::path file, std::string rerecord, bool hand);

    // Takes what the run starts from (version, content, the save file) and attaches to the current
    // Runtime's input. Throws std::runtime_error when the content or the save cannot be read.
    void Begin(std::uint64_t seed);
    void Record(std::uint64_t frame, float deltaTime, const std::vector<Engine::InputEvent>& events) override;

    // The state once the run has quit; call with the Runtime still there.
    void Finish();
    // What happened outside the session's frames (a window that lost focus pauses the game between
    // frames, which a replay cannot know); the first reason is kept and Write refuses with it.
    void Interrupt(const std::string& reason);

    // Throws SessionFileError when the file cannot be written, or the recording was interrupted.
    void Write() const;
    const Session& Recorded() const { return session; }
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    Session session;
    std::string interrupted;
};
