#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"

namespace Engine {

class Collider;
class SceneObject;

// A particle reaching a collider during one simulation step.
struct ParticleCollisionEvent {
    Ref<SceneObject> sceneObject;  // the collider's object
    Ref<Collider> collider;
    glm::vec3 intersection{0.0f};  // world space
    glm::vec3 normal{0.0f};        // the collider's surface normal there
    glm::vec3 velocity{0.0f};      // the particle's velocity when it arrived
};

}  // namespace Engine
