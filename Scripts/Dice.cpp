/*
 * Takes one die through its states by tapping and triggers the matching animations. SetReady arms
 * it, the next tap rolls it, and the one after charges it and raises DiceCharged; further taps do
 * nothing until SetReady is called again. Use and Exit don't check the state, and both leave it
 * Used.
 */
#include "Scripts/Dice.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Audio/Audio.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/SoundBank.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

void Dice::Describe(Engine::TypeBuilder<Dice>& type) {
    type.Field<&Dice::model>("model").Field<&Dice::rollTxt>("rollTxt");
}

void Dice::OnCreate() {
    animator = GetComponent<Engine::Animator>();
    selectableByFinger = GetComponent<Engine::Selectable>();
    // The selectable may outlive this die: the connection leaves with it.
    tapped = selectableByFinger->OnSelected().Connect(Engine::Bind<&Dice::OnTapped>(*this));
}

void Dice::SetReady() {
    animator->SetTrigger(AnimTriggerReady);
    currentState = State::Ready;
    rollTxt->SetActive(true);
}

void Dice::OnTapped(Engine::Selectable&) {
    switch (currentState) {
        case State::Ready:
            Roll();
            currentState = State::Rolled;
            break;
        case State::Rolled:
            // Set before the raise, so that a listener calling Use during it has the last word on
            // the state.
            currentState = State::Charged;
            animator->SetTrigger(AnimTriggerCharge);
            Velnor::Base::CentralBus::Raise(Velnor::Events::DiceCharged(this));
            break;
        case State::Charged:
        case State::Used:
            break;
    }
}

void Dice::Roll() {
    rollTxt->SetActive(false);
    // The roll type goes in before the trigger, so the animator has it when the roll starts.
    animator->SetInteger(AnimIntRollType, Engine::Random::Range(0, 2));
    animator->SetTrigger(AnimTriggerRoll);
    Engine::Audio::Play(SoundBank::Roll);
}

void Dice::Use() {
    currentState = State::Used;
    animator->SetTrigger(AnimTriggerUse);
}

void Dice::Exit() {
    currentState = State::Used;
    animator->SetTrigger(AnimTriggerExit);
    StartRoutine(Deactivate());
}

// Leaves time for the exit animation before the die disappears.
Engine::Routine Dice::Deactivate() {
    co_yield Engine::WaitSeconds{0.4f};
    sceneObject().SetActive(false);
}

void Dice::PlayEnter(bool left) {
    animator->SetTrigger(left ? AnimTriggerEnterLeft : AnimTriggerEnterRight);
    rollTxt->SetActive(false);
}

void Dice::Rotate() {
    // A quaternion holds the cosine and sine of half the angle; for 90 degrees both are sqrt(0.5).
    const float half = std::sqrt(0.5f);
    const glm::quat quarterTurnAboutUp(half, 0.0f, half, 0.0f);  // w, x, y, z: +90 degrees about Y
    // Multiplying on the right turns the model about its own Y axis; on the left it would turn
    // about its parent's.
    model->SetLocalRotation(model->LocalRotation() * quarterTurnAboutUp);
}

}  // namespace Velnor::Zandor
