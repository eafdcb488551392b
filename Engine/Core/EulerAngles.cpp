#include "Engine/Core/EulerAngles.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace Engine {
namespace {

// Below this cosine of y a float quaternion no longer tells x and z apart: their error would pass the
// error of folding z into x.
constexpr double GimbalCosine = 3e-4;

glm::vec3 Degrees(double x, double y, double z) {
    constexpr double perRadian = 180.0 / 3.14159265358979323846;
    return {static_cast<float>(x * perRadian), static_cast<float>(y * perRadian),
            static_cast<float>(z * perRadian)};
}

}  // namespace

glm::quat EulerAngles::ToRotation(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

glm::vec3 EulerAngles::FromRotation(const glm::quat& rotation) {
    // The matrix entries that the angles are read from, in double so that only the quaternion's own
    // rounding is left.
    const double w = rotation.w, x = rotation.x, y = rotation.y, z = rotation.z;
    const double norm = w * w + x * x + y * y + z * z;
    const double s = norm > 0.0 ? 2.0 / norm : 0.0;
    const double m00 = 1.0 - s * (y * y + z * z);
    const double m10 = s * (x * y + w * z);
    const double m20 = s * (x * z - w * y);
    const double m21 = s * (y * z + w * x);
    const double m22 = 1.0 - s * (x * x + y * y);
    const double cosY = std::hypot(m00, m10);
    const double angleY = std::atan2(-m20, cosY);
    if (cosY > GimbalCosine)
        return Degrees(std::atan2(m21, m22), angleY, std::atan2(m10, m00));
    // With z = 0 the rotation's first row reads sin y * (sin x, cos x) after its first entry.
    const double m01 = s * (x * y - w * z);
    const double m02 = s * (x * z + w * y);
    const double sinY = m20 < 0.0 ? 1.0 : -1.0;
    return Degrees(std::atan2(sinY * m01, sinY * m02), angleY, 0.0);
}

}  // namespace Engine
