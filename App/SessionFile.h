#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "App/StateChecksum.h"
#include "Engine/Input/InputEvent.h"

// A played session: what a run started from (version, content, seed, screen, save) and everything it was
// given frame by frame (frame durations and input events), with state checksums to replay it against.
struct Session {
    struct Event {
        std::uint64_t frame = 0;  // Runtime::FrameCount() of the frame that applied it; the first is 1
        Engine::InputEvent event;
        bool operator==(const Event&) const = default;
    };
    // `frames` frames in a row that each lasted `seconds`.
    struct Steps {
        std::uint64_t frames = 0;
        float seconds = 0.0f;
    };

    std::string version;   // of the executable that recorded it
    std::string content;   // ContentHash of the assets it was recorded on
    std::string rerecord;  // the command that records it again
    std::uint64_t seed = 1;
    glm::ivec2 screen{720, 1280};
    bool hand = false;              // the pointer's hand shown from the start
    std::string save;               // the save file's text at the start; empty: there was none
    std::uint32_t checkEvery = 30;  // frames between checksums
    std::uint64_t frames = 0;
    std::vector<Steps> steps;
    std::vector<Event> events;
    std::vector<StateChecksum> checks;
    // Taken once the run has quit, after its last frame; none in a session cut short.
    std::optional<StateChecksum> end;

    // The duration of a frame (1 to `frames`); throws std::out_of_range past the end.
    float FrameSeconds(std::uint64_t frame) const;
    // Adds a frame of this duration at the end.
    void AddFrame(float seconds);
};

// A session file that cannot be read: the file, and what is wrong with it.
class SessionFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sessions as files: a JSON object, one line per event and per checksum, so that two recordings diff by
// line and stay small.
class SessionFile {
public:
    static constexpr int Format = 1;

    // Throws SessionFileError when the file cannot be written (written whole or not at all).
    static void Write(const std::filesystem::path& path, const Session& session);
    // Throws SessionFileError for a missing, unreadable or malformed file, naming the bad field.
    static Session Read(const std::filesystem::path& path);
};
