#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/RigidBody.h"

namespace Velnor::Base::Runtime::Extensions {

class RigidBodyExtensions {
public:
    // One physics step of per-axis linear drag (per second): each velocity component is scaled by
    // 1 - drag * step. Meant to be called once per physics step. Throws Engine::MissingReference when the
    // body is none.
    static void ApplyDrag(const Engine::Ref<Engine::RigidBody>& body, const glm::vec3& drag);
};

}  // namespace Velnor::Base::Runtime::Extensions
