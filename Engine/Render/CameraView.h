#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Camera;

// What one frame sees through a camera, or over the screen for overlays: the matrices and the viewport.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec2 viewport{1.0f};  // pixels
    bool orthographic = false;
    // Screen pixels per world unit: at depth 1 in perspective, everywhere in orthographic projection.
    float pixelsPerUnit = 1.0f;

    static CameraView Of(const Camera& camera, glm::vec2 viewport);
    // Screen pixels as world units, origin at the bottom left: where overlay canvases live.
    static CameraView Overlay(glm::vec2 viewport);

    // Screen pixels per world unit at a world point.
    float PixelsPerUnitAt(const glm::vec3& world) const;
};

}  // namespace Engine
