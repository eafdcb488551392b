/*
 * Moves the hand after the pointer in screen space and places it on the canvas. OnStart fetches
 * the camera and canvas and puts the smoothed position on the pointer. Each frame then smooths,
 * converts the result to a world point and hands the button state to the animator; position and
 * velocity carry the motion over to the next frame.
 */
#include "Scripts/Ui/HandOverlay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {

glm::vec2 HandOverlay::SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                                  float maxSpeed, float deltaTime) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the spring's decay over the frame. With smoothTime 0.08 and a frame of
    // 0.016 s, omega is 25, x is 0.4 and k is about 0.67.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float squaredLength = glm::dot(change, change);
    // Comparing squares saves the root for the case that needs it. With 0.08 s and 3000 pixels per
    // second the limit is 240, so a target 1000 pixels away pulls like one at 240.
    if (squaredLength > maxChange * maxChange)
        change = change / std::sqrt(squaredLength) * maxChange;
    const glm::vec2 clampedTarget = current - change;
    const glm::vec2 step = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * step) * k;
    glm::vec2 result = clampedTarget + (change + step) * k;
    // A positive product means the result lies beyond the target as seen from the start. Clearing
    // the velocity keeps the next frame from carrying on past it.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec2(0.0f);
    }
    return result;
}

void HandOverlay::OnStart() {
    const Engine::Ref<Velnor::Base::Ui::UiManager> manager = Velnor::Base::Ui::UiManager::Instance();
    uiCam = manager->Camera();
    uiCanvas = manager->Canvas();
    wantedHandPosition = Engine::Input::PointerPosition();
    // Starting on the pointer spares the hand a slide in from the zero position.
    currentHandPosition = wantedHandPosition;
    handPosVelocity = glm::vec2(0.0f);
}

void HandOverlay::OnFrame() {
    wantedHandPosition = Engine::Input::PointerPosition();
    currentHandPosition = SmoothDamp(currentHandPosition, wantedHandPosition, handPosVelocity, handSmoothTime,
                                     handMaxVelocity, Engine::Time::UnscaledDeltaTime());
    hand->transform().SetPosition(
        uiCam->ScreenToWorldPoint(currentHandPosition.x, currentHandPosition.y, uiCanvas->PlaneDistance()));
    hand->SetBool(AnimBoolPressed, Engine::Input::PrimaryButtonHeld());
    if (handPosition)
        handPosition->SetValue(currentHandPosition);
}

void HandOverlay::Describe(Engine::TypeBuilder<HandOverlay>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>()
        .Field<&HandOverlay::handSmoothTime>("handSmoothTime")
        .Field<&HandOverlay::handMaxVelocity>("handMaxVelocity")
        .Field<&HandOverlay::handPosition>("handPosition")
        .Field<&HandOverlay::hand>("hand");
}

}  // namespace Velnor::Zandor::Ui
