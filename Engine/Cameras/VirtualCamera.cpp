/*
 * Computes a virtual camera's pose once its inputs are gathered: first the position, then the
 * rotation as seen from that position, then an output copy with any impulse shake added. Damping
 * eases from frameBase, the state saved at the first update of a frame, so repeated updates within
 * a frame do not add up. Enabling and disabling enter the camera in and take it out of the
 * Runtime's VirtualCameraSystem.
 */
#include "Engine/Cameras/VirtualCamera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/VirtualCameraSystem.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SameBits.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

constexpr float kLnHundred = 4.60517019f;

// The part of a gap still left after `deltaTime` with this damping (seconds to close 99% of it).
float Remaining(float deltaTime, float damping) {
    if (!(damping > 0.0f))
        return 0.0f;
    // With a damping of 2 seconds, a step of 1 second leaves exp(-2.3), a tenth of the gap; two
    // such steps leave a hundredth, the same as one step of 2 seconds.
    return std::exp(-kLnHundred * deltaTime / damping);
}

// Looks along `direction` with Y up; straight up or down, the view's up falls back to +Z.
glm::quat LookRotation(const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(direction);
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    // The cross product's length is the sine of the angle to Y; near zero it gives no usable
    // sideways axis.
    const bool vertical = glm::length(glm::cross(worldUp, forward)) < 1e-6f;
    return glm::quatLookAtLH(forward, vertical ? glm::vec3(0.0f, 0.0f, 1.0f) : worldUp);
}

}  // namespace

void VirtualCamera::UpdateState(float deltaTime) {
    const std::uint64_t frame = Runtime::Current().FrameCount();
    // A second update in the same frame skips this and keeps the saved base. After an update in
    // frame 10, frame 11 may damp from it but frame 12 may not.
    if (!hasState || frame != updatedFrame) {
        frameBase = state;
        frameBaseValid = hasState && frame == updatedFrame + 1;
    }
    const bool damp = frameBaseValid && previousStateValid;

    const Transform* target = lookAt.Get();
    const StateInputs inputs{follow ? follow->Position() + followOffset : transform().Position(),
                             transform().Rotation(),
                             target ? target->Position() : glm::vec3(0.0f),
                             target ? 1.0f : 0.0f,
                             damp ? 1.0f : 0.0f,
                             frameBase.position,
                             frameBase.rotation,
                             positionDamping,
                             rotationDamping,
                             deltaTime};
    // A camera held on still targets settles on one pose: the same inputs give it again without the
    // exponentials, the look rotation and the slerp.
    if (!hasState || !SameBits(inputs, stateFrom)) {
        // Position goes first because the aim is taken from the new position, not the old one.
        state.position = Placed(inputs);
        state.rotation = Aimed(inputs, state.position);
        stateFrom = inputs;
    }
    // The lens is not among the compared inputs, so it is copied on every update and changes
    // without damping.
    state.lens = lens;

    // Shake goes into the copy only; in state it would become the next frame's base and be damped
    // as if it were movement.
    output = state;
    if (const ImpulseListener* shake = Listener(); shake && shake->Enabled())
        output.position += shake->Offset(state.position);

    // Remembers this update's choice, because the flag set next would otherwise let a second
    // update in the same frame damp after the first had started from scratch.
    frameBaseValid = damp;
    previousStateValid = true;
    hasState = true;
    updatedFrame = frame;
}

// Looked up again only when a component came or went somewhere, which moves the structure version on.
const ImpulseListener* VirtualCamera::Listener() {
    const std::uint64_t structure = Runtime::Current().StructureVersion();
    // A failed lookup is remembered too, so a camera without a listener does not search on every
    // update.
    if (listenerFoundAt != structure) {
        listener = GetComponent<ImpulseListener>();
        listenerFoundAt = structure;
    }
    return listener.Get();
}

glm::vec3 VirtualCamera::Placed(const StateInputs& inputs) {
    glm::vec3 position = inputs.targetPosition;
    if (inputs.damp != 0.0f) {
        for (int axis = 0; axis < 3; ++axis) {
            // From base 0 to target 10 with a quarter of the gap remaining, the axis lands on 10 +
            // (0 - 10) * 0.25 = 7.5.
            position[axis] += (inputs.basePosition[axis] - inputs.targetPosition[axis]) *
                              Remaining(inputs.deltaTime, inputs.positionDamping[axis]);
        }
    }
    return position;
}

glm::quat VirtualCamera::Aimed(const StateInputs& inputs, const glm::vec3& position) {
    glm::quat targetRotation = inputs.ownRotation;
    if (inputs.looksAt != 0.0f) {
        // A camera exactly on its look-at target has no direction to normalize, so its own
        // rotation remains the goal.
        const glm::vec3 direction = inputs.lookAtPosition - position;
        if (glm::dot(direction, direction) > 0.0f)
            targetRotation = LookRotation(direction);
    }
    if (inputs.damp == 0.0f)
        return targetRotation;
    // Slerp wants the part already closed, hence one minus the remainder; zero damping gives 1 and
    // lands on the target.
    return glm::slerp(inputs.baseRotation, targetRotation,
                      1.0f - Remaining(inputs.deltaTime, inputs.rotationDamping));
}

void VirtualCamera::OnEnable() {
    Runtime::Current().Service<VirtualCameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() {
    Runtime::Current().Service<VirtualCameraSystem>().Remove(*this);
}

void VirtualCamera::ReserveCopies(std::size_t count) {
    Runtime::Current().Service<VirtualCameraSystem>().ReserveCameras(count);
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    // Only the authored settings are bound; the computed states, validity flags and cached
    // listener are left out.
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
