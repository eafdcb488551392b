#pragma once

namespace Engine {

// Frame timing of a windowed run, on a monotonic clock in seconds. Frames start no closer together than
// the target frame rate allows; a late frame starts at once and the next one is paced from it, so frames
// never run back to back to catch up. Each frame advances game time by the real time since the previous
// one, at most MaxDeltaTime: a slow machine drops to the rate it can hold, and a stall (a dragged window,
// a debugger) does not make the game jump ahead.
class FramePacer {
public:
    static constexpr double MaxDeltaTime = 0.1;  // seconds

    // <= 0: no pacing, as fast as the swap allows.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate; }

    // When the next frame may start, for a caller ready at `now`.
    double NextFrameStart(double now) const;
    // Records that a frame starts at `start`; returns the seconds of game time it advances. The first
    // frame, and the first after Reset, advance one target period (1/60 s without a target).
    float BeginFrame(double start);
    // After a pause: the time away is not game time.
    void Reset() { started = false; }

private:
    double Period() const;

    int targetFrameRate = 60;
    double lastStart = 0.0;
    bool started = false;
};

}  // namespace Engine
