#pragma once

namespace Engine {

template <class T>
class TypeBuilder;

// The lens a virtual camera gives the real camera. Whether the view is orthographic stays the real
// camera's own setting; both sizes are carried so that either kind of camera can show any virtual camera.
struct LensSettings {
    float fieldOfView = 60.0f;      // degrees, vertical
    float nearClipPlane = 0.3f;     // world units
    float farClipPlane = 1000.0f;   // world units
    float orthographicSize = 5.0f;  // world units, half the view's height

    bool operator==(const LensSettings&) const = default;

    // Every value moved the fraction `t` from `from` to `to`.
    static LensSettings Lerp(const LensSettings& from, const LensSettings& to, float t);

    static void Describe(TypeBuilder<LensSettings>& type);
};

}  // namespace Engine
