#pragma once
#include <cstdint>

namespace Engine {

// The current Runtime's clock.
class Time {
public:
    static float DeltaTime();  // seconds of the current frame
    static float GameTime();   // seconds of game time since the Runtime started
    static double GameTimeDouble();
    static float FixedDeltaTime();  // seconds per physics step
    static std::uint64_t FrameCount();
};

}  // namespace Engine
