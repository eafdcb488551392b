#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Canvas.h"
#include "Velnor/Base/Ui/BasePanel.h"
#include "Velnor/Base/Values/Vector2Value.h"

namespace Velnor::Zandor::Ui {

// An overlay with a hand picture that follows the pointer (mouse or finger) with smoothing, on the canvas
// plane, and shows its "Pressed" pose while the primary pointer is down. It runs whenever its object is
// active, also while panels change, and in real time: it follows the pointer over a paused game too.
class HandOverlay : public Velnor::Base::Ui::BasePanel {
public:
    float handSmoothTime = 0.08f;     // authored; seconds
    float handMaxVelocity = 3000.0f;  // authored; screen pixels per second
    // Authored, optional: receives the smoothed screen position every frame.
    Engine::Ref<Velnor::Base::Values::Vector2Value> handPosition;
    Engine::Ref<Engine::Animator> hand;  // authored; moved and animated

    glm::vec2 CurrentHandPosition() const { return currentHandPosition; }
    glm::vec2 HandVelocity() const { return handPosVelocity; }

    // A critically damped spring from current towards target, per component; velocity is its state,
    // updated in place. The distance considered is at most maxSpeed * smoothTime, and the result never
    // passes the target (it lands on it, at rest).
    static glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                                float maxSpeed, float deltaTime);

    static void Describe(Engine::TypeBuilder<HandOverlay>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static inline const std::int32_t AnimBoolPressed = Engine::Animator::ParameterId("Pressed");

    Engine::Ref<Engine::Camera> uiCam;
    Engine::Ref<Engine::Canvas> uiCanvas;
    glm::vec2 wantedHandPosition{0.0f};   // screen pixels
    glm::vec2 currentHandPosition{0.0f};  // screen pixels
    glm::vec2 handPosVelocity{0.0f};      // pixels per second
};

}  // namespace Velnor::Zandor::Ui
