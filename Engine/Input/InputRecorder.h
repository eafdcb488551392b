#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Input/InputEvent.h"

namespace Engine {

// Sees every frame's input as the engine applies it, whichever source it came from (the window's mouse and
// touch, a script, a bot), so that a recording holds exactly what the game was given. Called once per
// frame in FramePhase::Input, after the sources are polled and before their events are applied.
class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    // `deltaTime` is the frame's unscaled duration, as given to Runtime::Tick.
    virtual void Record(std::uint64_t frame, float deltaTime, const std::vector<InputEvent>& events) = 0;
};

}  // namespace Engine
