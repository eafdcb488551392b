#pragma once
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Debug/DebugLine.h"

namespace Engine {

// Debug lines for the current Runtime. A line is kept from the moment it is drawn for `duration` seconds of
// game time; with duration 0 it lasts until game time next advances, so a line drawn every frame shows
// every frame. The renderer draws Lines(); tests read them. Without a Runtime, drawing does nothing.
class DebugDraw {
public:
    static void Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color = glm::vec4(1.0f),
                     float duration = 0.0f, bool depthTest = true);
    // The lines still kept at the current game time, in the order they were drawn.
    static std::span<const DebugLine> Lines();
    static void Clear();
};

}  // namespace Engine
