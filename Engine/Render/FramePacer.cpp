/*
 * Paces frames from the start of the previous one and turns the gap between starts into a clamped
 * time step.
 */
#include "Engine/Render/FramePacer.h"

#include <algorithm>

namespace Engine {

double FramePacer::Period() const {
    return targetFrameRate > 0 ? 1.0 / static_cast<double>(targetFrameRate) : 0.0;
}

double FramePacer::NextFrameStart(double now) const {
    if (!started)
        return now;
    return std::max(now, lastStart + Period());
}

float FramePacer::BeginFrame(double start) {
    const double fallback = targetFrameRate > 0 ? Period() : 1.0 / 60.0;
    // A gap of 0.5 s advances 0.1 s; a negative gap advances nothing.
    const double delta = started ? std::clamp(start - lastStart, 0.0, MaxDeltaTime) : fallback;
    lastStart = start;
    started = true;
    return static_cast<float>(delta);
}

}  // namespace Engine
