#pragma once

namespace Engine {

// Draw calls issued in one frame, counted by every pass as it calls glDraw*.
struct DrawCounter {
    int calls = 0;
    void Count() { ++calls; }
};

}  // namespace Engine
