#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Input/InputEvent.h"

namespace Engine {

// Where input comes from: the window, or a script of events for tests and autoplay. Attached with
// Input::AddSource; a source detaches itself from the current Runtime when destroyed.
class InputSource {
public:
    InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;
    virtual ~InputSource();

    // Called once per frame in FramePhase::Input with Runtime::FrameCount(): appends the events that
    // happened since the last call, in the order they happened.
    virtual void Poll(std::uint64_t frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace Engine
