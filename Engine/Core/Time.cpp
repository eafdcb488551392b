/*
 * Forwards each call to whichever Runtime is current, so no clock state is kept here.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Runtime.h"

namespace Engine {

float Time::DeltaTime() {
    return Runtime::Current().DeltaTime();
}
float Time::GameTime() {
    // A float resolves ever coarser steps as the seconds add up; GameTimeDouble skips this
    // narrowing for long-running measurements.
    return static_cast<float>(Runtime::Current().GameTime());
}
double Time::GameTimeDouble() {
    return Runtime::Current().GameTime();
}
float Time::FixedDeltaTime() {
    return Runtime::Current().FixedDeltaTime();
}
float Time::TimeScale() {
    return Runtime::Current().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Runtime::Current().SetTimeScale(scale);
}
float Time::UnscaledDeltaTime() {
    return Runtime::Current().UnscaledDeltaTime();
}
std::uint64_t Time::FrameCount() {
    return Runtime::Current().FrameCount();
}

}  // namespace Engine
