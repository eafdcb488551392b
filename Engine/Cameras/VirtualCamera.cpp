#include "Engine/Cameras/VirtualCamera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/VirtualCameraSystem.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

constexpr float kLnHundred = 4.60517019f;

// The part of a gap still left after `deltaTime` with this damping (seconds to close 99% of it).
float Remaining(float deltaTime, float damping) {
    if (!(damping > 0.0f))
        return 0.0f;
    return std::exp(-kLnHundred * deltaTime / damping);
}

// Looks along `direction` with Y up; straight up or down, the view's up falls back to +Z.
glm::quat LookRotation(const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(direction);
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    const bool vertical = glm::length(glm::cross(worldUp, forward)) < 1e-6f;
    return glm::quatLookAtLH(forward, vertical ? glm::vec3(0.0f, 0.0f, 1.0f) : worldUp);
}

}  // namespace

void VirtualCamera::UpdateState(float deltaTime) {
    const std::uint64_t frame = Runtime::Current().FrameCount();
    if (!hasState || frame != updatedFrame) {
        frameBase = state;
        frameBaseValid = hasState && frame == updatedFrame + 1;
    }
    const bool damp = frameBaseValid && previousStateValid;

    CameraState next;
    next.lens = lens;
    const glm::vec3 targetPosition = follow ? follow->Position() + followOffset : transform().Position();
    next.position = targetPosition;
    if (damp) {
        for (int axis = 0; axis < 3; ++axis) {
            next.position[axis] += (frameBase.position[axis] - targetPosition[axis]) *
                                   Remaining(deltaTime, positionDamping[axis]);
        }
    }
    glm::quat targetRotation = transform().Rotation();
    if (const Transform* target = lookAt.Get()) {
        const glm::vec3 direction = target->Position() - next.position;
        if (glm::dot(direction, direction) > 0.0f)
            targetRotation = LookRotation(direction);
    }
    next.rotation =
        damp ? glm::slerp(frameBase.rotation, targetRotation, 1.0f - Remaining(deltaTime, rotationDamping))
             : targetRotation;

    state = next;
    output = state;
    if (const ImpulseListener* listener = GetComponent<ImpulseListener>(); listener && listener->Enabled())
        output.position += listener->Offset(state.position);

    frameBaseValid = damp;
    previousStateValid = true;
    hasState = true;
    updatedFrame = frame;
}

void VirtualCamera::OnEnable() {
    Runtime::Current().Service<VirtualCameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    Runtime::Current().Service<VirtualCameraSystem>().Remove(*this);
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Name("Engine::VirtualCamera")
        .Field<&VirtualCamera::priority>("priority")
        .Field<&VirtualCamera::lens>("lens")
        .Field<&VirtualCamera::follow>("follow")
        .Field<&VirtualCamera::followOffset>("followOffset")
        .Field<&VirtualCamera::lookAt>("lookAt")
        .Field<&VirtualCamera::positionDamping>("positionDamping")
        .Field<&VirtualCamera::rotationDamping>("rotationDamping");
}

}  // namespace Engine
