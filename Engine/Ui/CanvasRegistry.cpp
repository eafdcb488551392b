/*
 * Keeps pointers to canvases in the order they were added and finds the frontmost button under a
 * point. ButtonAt makes one pass and lets InFront rank the candidates, so the position in the list
 * decides between canvases that tie on everything else. The pointers don't own anything: a canvas
 * has to be removed before it is destroyed.
 */
#include "Engine/Ui/CanvasRegistry.h"

#include <algorithm>

#include "Engine/Ui/Canvas.h"

namespace Engine {
namespace {

// Whether canvas a (enabled at index ai) draws in front of canvas b (at bi).
bool InFront(const Canvas& a, std::size_t ai, const Canvas& b, std::size_t bi) {
    const bool aOverlay = !a.UsesCamera();
    const bool bOverlay = !b.UsesCamera();
    if (aOverlay != bOverlay)
        return aOverlay;
    if (a.SortOrder() != b.SortOrder())
        return a.SortOrder() > b.SortOrder();
    return ai > bi;
}

}  // namespace

void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end())
        canvases.push_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

Button* CanvasRegistry::ButtonAt(glm::vec2 screen, Canvas*& owner) const {
    owner = nullptr;
    Button* found = nullptr;
    std::size_t ownerIndex = 0;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        // A canvas behind the current owner can't win, so its hit test is skipped. One without a
        // button under the point never becomes owner and hides nothing behind it.
        if (owner && !InFront(canvas, i, *owner, ownerIndex))
            continue;
        if (Button* button = canvas.ButtonAt(screen)) {
            found = button;
            owner = &canvas;
            ownerIndex = i;
        }
    }
    return found;
}

}  // namespace Engine
