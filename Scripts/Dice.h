#pragma once
#include <cstdint>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Input/Selectable.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace Engine

namespace Velnor::Zandor {

// One die of the dice area: the first tap rolls it, the second charges it and raises DiceCharged; the
// dice area then uses it or sends it away. Everything visible is done by the animator on the die's own
// scene object, which the die drives through named parameters. Taps reach it through the Selectable on the
// same object, which the dice area's screen selector selects.
class Dice : public Engine::Component {
public:
    enum class State : std::int32_t { Ready = 0, Rolled = 1, Charged = 2, Used = 3 };

    Engine::Ref<Engine::Transform> model;      // authored; the visible body, turned by Rotate
    Engine::Ref<Engine::SceneObject> rollTxt;  // authored; the hint shown until the first tap

    State CurrentState() const { return currentState; }
    bool HasBeenUsed() const { return currentState == State::Used; }

    // Called by the dice area when it brings its dice into view.
    void SetReady();
    void Use();
    // Uses the die for good: its scene object is deactivated 0.4 s of game time later.
    void Exit();
    // Enters from the left (pistol die) or the right (rifle die); the state stays as it is.
    void PlayEnter(bool left);
    // A quarter turn of the model about its own up axis, so a die used before shows another face.
    void Rotate();

    static void Describe(Engine::TypeBuilder<Dice>& type);

protected:
    void OnCreate() override;

private:
    static inline const std::int32_t AnimTriggerReady = Engine::Animator::ParameterId("Ready");
    static inline const std::int32_t AnimTriggerRoll = Engine::Animator::ParameterId("Roll");
    static inline const std::int32_t AnimIntRollType = Engine::Animator::ParameterId("RollType");
    static inline const std::int32_t AnimTriggerCharge = Engine::Animator::ParameterId("Charge");
    static inline const std::int32_t AnimTriggerUse = Engine::Animator::ParameterId("Use");
    static inline const std::int32_t AnimTriggerExit = Engine::Animator::ParameterId("Exit");
    static inline const std::int32_t AnimTriggerEnterLeft = Engine::Animator::ParameterId("EnterLeft");
    static inline const std::int32_t AnimTriggerEnterRight = Engine::Animator::ParameterId("EnterRight");

    void OnTapped(Engine::Selectable& select);
    void Roll();
    Engine::Routine Deactivate();

    Engine::Ref<Engine::Selectable> selectableByFinger;
    Engine::Connection tapped;
    Engine::Ref<Engine::Animator> animator;
    State currentState = State::Ready;
};

}  // namespace Velnor::Zandor
