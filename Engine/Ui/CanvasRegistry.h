#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Runtime.h"

namespace Engine {

class Button;
class Canvas;

// The live root canvases of one Runtime, so that a press finds the frontmost button across all of them.
class CanvasRegistry final : public RuntimeService {
public:
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases; }

    // The frontmost button under the screen point over every registered canvas, with the canvas that holds
    // it; nullptr (and owner nullptr) when there is none.
    Button* ButtonAt(glm::vec2 screen, Canvas*& owner) const;

    // Changes whenever a rectangle's anchors, pivot or size change.
    std::uint64_t LayoutVersion() const { return layoutVersion; }
    void LayoutChanged() { ++layoutVersion; }

private:
    std::vector<Canvas*> canvases;  // in the order enabled
    std::uint64_t layoutVersion = 0;
};

}  // namespace Engine
