/*
 * Works out the matrices and pixel scale a frame is drawn with, either from a camera or for an
 * overlay measured in pixels. Both factories fill in pixelsPerUnit, which PixelsPerUnitAt()
 * returns as it is or divides by depth.
 */
#include "Engine/Render/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Transform.h"

namespace Engine {

CameraView CameraView::Of(const Camera& camera, glm::vec2 viewport) {
    CameraView result;
    result.view = camera.ViewMatrix();
    result.projection = camera.ProjectionMatrix();
    result.viewProjection = result.projection * result.view;
    result.position = camera.transform().Position();
    result.forward = camera.transform().Forward();
    result.viewport = viewport;
    result.orthographic = camera.Orthographic();
    const float halfHeight = camera.Orthographic() ? camera.OrthographicSize()
                                                   : std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    // A 90 degree field of view gives halfHeight tan(45°) = 1, so a viewport 1080 pixels high has
    // 540 pixels per unit at depth 1.
    result.pixelsPerUnit = viewport.y / (2.0f * halfHeight);
    return result;
}

CameraView CameraView::Overlay(glm::vec2 viewport) {
    CameraView result;
    result.projection = glm::orthoLH_NO(0.0f, viewport.x, 0.0f, viewport.y, -10000.0f, 10000.0f);
    result.viewProjection = result.projection;
    result.viewport = viewport;
    result.orthographic = true;
    result.pixelsPerUnit = 1.0f;
    return result;
}

float CameraView::PixelsPerUnitAt(const glm::vec3& world) const {
    if (orthographic)
        return pixelsPerUnit;
    const float depth = glm::dot(world - position, forward);
    // Points at or behind the camera count as 0.01 deep, which keeps the result finite and
    // positive.
    return pixelsPerUnit / std::max(depth, 0.01f);
}

}  // namespace Engine
