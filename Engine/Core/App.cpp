/*
 * Forwards each call to the current Runtime and keeps no state of its own, so settings belong to
 * whichever Runtime is current at the time of the call.
 */
#include "Engine/Core/App.h"

#include "Engine/Core/Runtime.h"

namespace Engine {

int App::TargetFrameRate() {
    return Runtime::Current().TargetFrameRate();
}
void App::SetTargetFrameRate(int framesPerSecond) {
    Runtime::Current().SetTargetFrameRate(framesPerSecond);
}
glm::ivec2 App::ScreenSize() {
    return Runtime::Current().ScreenSize();
}
void App::SetScreenSize(glm::ivec2 size) {
    Runtime::Current().SetScreenSize(size);
}
bool App::IsPaused() {
    return Runtime::Current().IsPaused();
}
void App::Pause(bool paused) {
    Runtime::Current().SendPause(paused);
}
void App::Quit() {
    Runtime::Current().SendQuit();
}

}  // namespace Engine
