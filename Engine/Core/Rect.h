/*
 * Stores a corner and a size, and computes the far corner and center from them on each call.
 */
#pragma once
#include <glm/vec2.hpp>

namespace Engine {

// An axis-aligned rectangle: x, y is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(glm::vec2 point) const {
        // Both edges are inside: x 0 with width 10 accepts 0 and 10, so adjoining rectangles share
        // edge points.
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // Compares floats exactly, without tolerance.
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
