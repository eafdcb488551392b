#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/SameBits.h"
#include "Engine/Core/Transform.h"

namespace Engine {

// Animators and timelines write every frame, mostly values that are already there (a held pose): an equal
// write would still mark the transform and its subtree changed, for cameras, canvases and physics to look
// again. These write only when the bits differ, so that a -0 still replaces a 0.
namespace TransformWrite {

inline void LocalPosition(Transform& transform, const glm::vec3& value) {
    if (!SameBits(transform.LocalPosition(), value))
        transform.SetLocalPosition(value);
}

inline void LocalRotation(Transform& transform, const glm::quat& value) {
    if (!SameBits(transform.LocalRotation(), value))
        transform.SetLocalRotation(value);
}

inline void LocalScale(Transform& transform, const glm::vec3& value) {
    if (!SameBits(transform.LocalScale(), value))
        transform.SetLocalScale(value);
}

}  // namespace TransformWrite
}  // namespace Engine
