#pragma once

namespace Engine {

// The engine's places in the frame, in the order Runtime::Tick runs them.
enum class FramePhase { Loading, Physics, Input, Animation, Cameras, Render, Count };

// An engine service stepped by the Runtime in one phase of every frame (physics once per fixed step).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(float deltaTime) = 0;
};

}  // namespace Engine
