#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// Euler angles in degrees, the one convention of the engine: a rotation about x first, then y, then z,
// each about the fixed axes (the quaternion qz * qy * qx). Content, the animator and timelines read and
// write rotations through here, so that angles read back build the rotation they were read from.
class EulerAngles {
public:
    static glm::quat ToRotation(const glm::vec3& degrees);

    // x and z in [-180, 180], y in [-90, 90]. At y = ±90 the rotation tells only one mix of x and z
    // apart: that mix is read into x, and z is 0.
    static glm::vec3 FromRotation(const glm::quat& rotation);
};

}  // namespace Engine
