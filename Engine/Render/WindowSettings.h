#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Render/FrameTarget.h"

namespace Engine {

// How WindowedGame opens its window and runs its frames.
struct WindowSettings {
    std::string title = "Zandor";
    // Pixels; (0, 0): portrait 720 x 1280, scaled down to fit the screen when it does not.
    glm::ivec2 size{0, 0};
    bool fullscreen = false;
    // A hidden window still renders (to its offscreen target); screenshots read that.
    bool hidden = false;
    bool vsync = true;
    // Multisampling of the scene; 0 or 1 switches it off. Automatic: 4 on a graphics card, none on a
    // software rasteriser (Mesa's llvmpipe), where they make a frame take more than twice as long.
    int samples = FrameTarget::AutomaticSamples;
    // Seconds of game time per frame, with no pacing and no vsync: every run is the same (screenshots,
    // tests). 0: real time, paced at the target frame rate.
    float fixedDeltaTime = 0.0f;
    // False: while the window is minimised or has lost focus, the game is paused and game time stands
    // still, as a phone app in the background.
    bool runWhilePaused = false;
    // Behind everything the camera does not cover.
    glm::vec4 background{0.16f, 0.18f, 0.23f, 1.0f};
    // Plays the game's sounds on the default audio device, where one opens; silent otherwise.
    bool sound = true;
    // A TrueType font file for labels; empty: DejaVu Sans from the system's fonts.
    std::string fontPath;
};

}  // namespace Engine
