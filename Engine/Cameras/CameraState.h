#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Cameras/LensSettings.h"

namespace Engine {

// A view of the scene: where a camera stands, which way it looks and through which lens. Virtual cameras
// compute one per update; brains mix two while they blend and write the result into the real camera.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    // `t` = 0 gives `from`, 1 gives `to`; rotations take the shorter way round.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
        return CameraState{glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
                           LensSettings::Lerp(from.lens, to.lens, t)};
    }
};

}  // namespace Engine
