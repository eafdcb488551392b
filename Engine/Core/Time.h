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
    // Game time runs at this scale of real time; 0 holds the game while input still arrives (a pause).
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float UnscaledDeltaTime();  // seconds of the current frame in real time
    static std::uint64_t FrameCount();
};

}  // namespace Engine
