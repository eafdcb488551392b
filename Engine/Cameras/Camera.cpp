/*
 * Gives a camera its view and projection matrices and converts between world and screen points.
 * The projection and the point conversions all take the size of the view from HalfExtent, which
 * checks the settings first, so they agree with each other and fail alike on bad values. A camera
 * joins the runtime's CameraRegistry when constructed and leaves it when destroyed, and Main asks
 * that registry.
 */
#include "Engine/Cameras/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/CameraRegistry.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

// Registered from construction rather than OnEnable, so that Main() already finds a camera whose hooks
// are still waiting for a creation batch to close (other components look for it in their OnCreate).
Camera::Camera() {
    // Without a current Runtime the camera is left unregistered.
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Service<CameraRegistry>().Add(*this);
}

Camera::~Camera() {
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Service<CameraRegistry>().Remove(*this);
}

Camera* Camera::Main() {
    return Runtime::Current().Service<CameraRegistry>().Main();
}

float Camera::Aspect() const {
    const glm::ivec2 screen = App::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) {
        throw std::logic_error("Engine::Camera: the screen size " + std::to_string(screen.x) + " x " +
                               std::to_string(screen.y) + " has no area; set a positive App::SetScreenSize");
    }
    return static_cast<float>(screen.x) / static_cast<float>(screen.y);
}

// The setters take any value, so a bad one surfaces here, at use, with the first broken rule as
// the message. Comparisons are negated so that NaN fails them too. An orthographic view may have a
// near plane of 0 or less.
void Camera::CheckSettings() const {
    const char* problem = nullptr;
    if (!orthographic && !(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        problem = "fieldOfView must lie between 0 and 180 degrees";
    } else if (!orthographic && !(nearClipPlane > 0.0f)) {
        problem = "nearClipPlane must be greater than 0 in perspective";
    } else if (orthographic && !(orthographicSize > 0.0f)) {
        problem = "orthographicSize must be greater than 0";
    } else if (!(farClipPlane > nearClipPlane)) {
        problem = "farClipPlane must be greater than nearClipPlane";
    }
    if (problem)
        throw std::logic_error("Engine::Camera on \"" + sceneObject().Name() + "\": " + problem);
}

glm::vec2 Camera::HalfExtent() const {
    CheckSettings();
    // The tangent of half the angle is half the height at depth 1: 60 degrees gives 0.577, and a
    // 16:9 screen then has a half width of 1.026.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

// On an 800 x 600 screen (400, 300) becomes (0, 0) and (800, 600) becomes (1, 1).
glm::vec2 Camera::ToNormalized(float x, float y) {
    const glm::vec2 screen = App::ScreenSize();
    return glm::vec2(x, y) / screen * 2.0f - 1.0f;
}

// The inverse of the camera's pose: the world is moved by minus the position first, then turned by
// the conjugate, which undoes a unit rotation.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& pose = transform();
    return glm::mat4_cast(glm::conjugate(pose.Rotation())) *
           glm::translate(glm::mat4(1.0f), -pose.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const glm::vec2 half = HalfExtent();
    if (orthographic)
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), half.x / half.y, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& pose = transform();
    const glm::vec3 view = glm::conjugate(pose.Rotation()) * (world - pose.Position());
    glm::vec2 normalized = glm::vec2(view) / HalfExtent();
    // HalfExtent holds for depth 1, so perspective divides by the real depth. A point behind the
    // camera has a negative depth and lands mirrored, so callers must look at the returned z
    // before using x and y.
    if (!orthographic)
        normalized /= view.z;
    const glm::vec2 screen = (normalized + 1.0f) * 0.5f * glm::vec2(App::ScreenSize());
    return {screen, view.z};
}

// Undoes WorldToScreenPoint. In perspective the offset grows with depth, so depth 0 gives the
// camera's own position for every pixel.
glm::vec3 Camera::ScreenToWorldPoint(float x, float y, float depth) const {
    glm::vec2 offset = ToNormalized(x, y) * HalfExtent();
    if (!orthographic)
        offset *= depth;
    const Transform& pose = transform();
    return pose.Position() + pose.Rotation() * glm::vec3(offset, depth);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const Transform& pose = transform();
    // Orthographic rays are parallel: the pixel moves the origin and leaves the direction alone.
    if (orthographic)
        return Ray{ScreenToWorldPoint(screen.x, screen.y, 0.0f), pose.Forward()};
    // Perspective rays share one origin, and the pixel sets their sideways slope per unit of
    // depth.
    const glm::vec2 slope = ToNormalized(screen.x, screen.y) * HalfExtent();
    return Ray{pose.Position(), glm::normalize(pose.Rotation() * glm::vec3(slope, 1.0f))};
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Name("Engine::Camera")
        .Field<&Camera::isMain>("isMain")
        .Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::nearClipPlane>("nearClipPlane")
        .Field<&Camera::farClipPlane>("farClipPlane");
}

}  // namespace Engine
