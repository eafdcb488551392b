#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Cameras/CameraState.h"
#include "Engine/Cameras/LensSettings.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Engine {

template <class T>
class TypeBuilder;
class ImpulseListener;

// A camera placement that does not render: brains (CameraBrain) show the live one through the real camera.
// Among the active virtual cameras a brain shows the one with the highest priority; ties go to the one
// activated most recently.
//
// Each update computes a state: the position is the follow target's plus `followOffset` (or the camera's
// own position without a target), reached with per-axis damping; the rotation looks at the look-at target
// from that position (or is the camera's own rotation), reached with rotation damping. Damping carries on
// from the state of the frame before only while the previous state is valid: clearing the flag, or a
// frame in which no brain updated the camera, makes the next update start from scratch, exactly on its
// targets. An ImpulseListener on the same object adds its shake to the output state, not to the state.
class VirtualCamera : public Component {
public:
    std::int32_t Priority() const { return priority; }
    void SetPriority(std::int32_t value) { priority = value; }
    const LensSettings& Lens() const { return lens; }
    void SetLens(const LensSettings& value) { lens = value; }

    Transform* Follow() const { return follow.Get(); }
    void SetFollow(Transform* target) { follow = target; }
    const glm::vec3& FollowOffset() const { return followOffset; }
    void SetFollowOffset(const glm::vec3& value) { followOffset = value; }
    Transform* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Transform* target) { lookAt = target; }
    // Seconds to close 99% of the gap to the target, per world axis; 0: no damping.
    const glm::vec3& PositionDamping() const { return positionDamping; }
    void SetPositionDamping(const glm::vec3& seconds) { positionDamping = seconds; }
    float RotationDamping() const { return rotationDamping; }
    void SetRotationDamping(float seconds) { rotationDamping = seconds; }

    // False: the next update starts from scratch, with no damping carried over. Every update sets it.
    bool PreviousStateValid() const { return previousStateValid; }
    void SetPreviousStateValid(bool value) { previousStateValid = value; }

    // The state of the last update, without impulses; and what a brain shows, with them.
    const CameraState& State() const { return state; }
    const CameraState& OutputState() const { return output; }
    bool HasState() const { return hasState; }

    // Called by brains. Updating again in the same frame recomputes from the state of the frame before,
    // so a brain that updates early (CameraBrain::UpdateNow) and again at its usual moment damps once.
    void UpdateState(float deltaTime);

    // Grows each time the camera becomes active; the larger stamp wins a tie of priorities.
    std::uint64_t ActivationStamp() const { return activationStamp; }

    static void Describe(TypeBuilder<VirtualCamera>& type);
    // Room in the camera list for `count` more cameras, as a template holding them loads.
    static void ReserveCopies(std::size_t count);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VirtualCameraSystem;

    // Everything an update's pose is worked out from, all floats so that it compares bit for bit.
    struct StateInputs {
        glm::vec3 targetPosition{0.0f};  // the follow target's plus the offset, or the camera's own
        glm::quat ownRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lookAtPosition{0.0f};
        float looksAt = 0.0f;  // 1 with a look-at target
        float damp = 0.0f;     // 1 when damping from basePosition and baseRotation
        glm::vec3 basePosition{0.0f};
        glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 positionDamping{0.0f};
        float rotationDamping = 0.0f;
        float deltaTime = 0.0f;
    };

    const ImpulseListener* Listener();
    static glm::vec3 Placed(const StateInputs& inputs);
    static glm::quat Aimed(const StateInputs& inputs, const glm::vec3& position);

    std::int32_t priority = 0;
    LensSettings lens;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f};  // world units, added to the follow target's position
    Ref<Transform> lookAt;
    glm::vec3 positionDamping{0.0f};  // seconds, per world axis
    float rotationDamping = 0.0f;     // seconds

    bool previousStateValid = false;
    bool hasState = false;
    bool frameBaseValid = false;  // whether frameBase may be damped from in the current frame
    std::uint64_t updatedFrame = 0;
    std::uint64_t activationStamp = 0;
    CameraState frameBase;  // the state as the current frame found it
    CameraState state;
    CameraState output;
    StateInputs stateFrom;  // what state's pose was worked out from
    // The listener on this object as of the structure version listenerFoundAt (0: never looked; a live
    // object has made it at least 1).
    Ref<ImpulseListener> listener;
    std::uint64_t listenerFoundAt = 0;
};

}  // namespace Engine
