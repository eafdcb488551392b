#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/Ray.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A view of the scene from its transform: it looks along the transform's forward (+Z local) with Y up and
// X right, in perspective or orthographic projection, over the whole screen (aspect from App::ScreenSize).
// Screen points are pixels with the origin at the bottom left; their z is the depth in world units along
// the camera's forward, measured from the camera's position. The camera's scale plays no part.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first live camera (enabled, on an active object) marked main, in hierarchy order; nullptr when
    // there is none.
    static Camera* Main();

    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Vertical, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    // Half the height of the orthographic view, in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    // Screen width over height.
    float Aspect() const;

    // World to view space: +Z forward, +Y up, +X right (left-handed).
    glm::mat4 ViewMatrix() const;
    // View to clip space with OpenGL's depth range: near maps to -1, far to +1.
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(float x, float y, float depth) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const {
        return ScreenToWorldPoint(screen.x, screen.y, screen.z);
    }
    // Starts on the camera's plane (at its position in perspective) and runs through the screen point;
    // the direction is normalised.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    static void Describe(TypeBuilder<Camera>& type);

private:
    // Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
    glm::vec2 HalfExtent() const;
    // The screen point as -1..1 across the screen.
    static glm::vec2 ToNormalized(float x, float y);
    void CheckSettings() const;

    bool isMain = false;
    bool orthographic = false;
    float fieldOfView = 60.0f;      // degrees, vertical; (0, 180)
    float orthographicSize = 5.0f;  // world units, half the view's height; > 0
    float nearClipPlane = 0.3f;     // world units; > 0 in perspective
    float farClipPlane = 1000.0f;   // world units; > nearClipPlane
};

}  // namespace Engine
