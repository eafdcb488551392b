#pragma once

namespace Engine {

// Where a windowed frame's time went, in seconds: the simulation is the Runtime's tick without its drawing;
// the drawing is the scene and canvas drawn, shown in the window and swapped (which waits for a software
// rasteriser to finish). Waiting for the frame's turn is in neither.
struct FrameTimes {
    float simulation = 0.0f;
    float drawing = 0.0f;
};

}  // namespace Engine
