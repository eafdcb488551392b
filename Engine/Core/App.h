#pragma once
#include <glm/vec2.hpp>

namespace Engine {

// Application settings and notifications of the current Runtime.
class App {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static glm::ivec2 ScreenSize();  // pixels; headless default 720 x 1280
    static void SetScreenSize(glm::ivec2 size);
    static bool IsPaused();
    // OnPause(paused) to every enabled component of an active object.
    static void Pause(bool paused);
    // OnQuit to every enabled component of an active object.
    static void Quit();
};

}  // namespace Engine
