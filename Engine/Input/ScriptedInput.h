#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Input/InputSource.h"

namespace Engine {

// Input played from a script: tests and autoplay schedule pointer and key events for frame numbers
// (Runtime::FrameCount(); the first Tick is frame 1), and each frame's events are delivered in the order
// they were scheduled. An event scheduled for a frame that has already been polled comes in the next one.
// Delivered events are let go, so a source that schedules as it plays runs for ever in the same memory.
class ScriptedInput : public InputSource {
public:
    void Press(std::uint64_t frame, glm::vec2 position, int pointer = 0);
    void Move(std::uint64_t frame, glm::vec2 position, int pointer = 0);
    void Release(std::uint64_t frame, glm::vec2 position, int pointer = 0);
    // A press at `frame` and a release at the same place holdFrames later (0: within the same frame).
    void Tap(std::uint64_t frame, glm::vec2 position, std::uint64_t holdFrames = 1, int pointer = 0);
    // Throws std::out_of_range for a key code outside [0, Input::KeyCount).
    void SetKey(std::uint64_t frame, int key, bool held);

    // Every scheduled event has been delivered.
    bool Done() const { return scheduled.empty(); }

    void Poll(std::uint64_t frame, std::vector<InputEvent>& events) override;

private:
    struct Entry {
        std::uint64_t frame;
        InputEvent event;
    };
    void Schedule(std::uint64_t frame, InputEvent event);

    std::vector<Entry> scheduled;  // not delivered yet, by frame; same frame in scheduling order
};

}  // namespace Engine
