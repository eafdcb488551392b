#pragma once
#include <cstdint>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/ScreenSelector.h"
#include "Scripts/Dice.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Finger;
class Transform;
}  // namespace Engine

namespace Velnor::Events {
struct TimelineShowDice;
struct DiceCharged;
}  // namespace Velnor::Events

namespace Velnor::Zandor {

// The strip of the screen that holds the level's dice: the knife die from the start, the pistol and rifle
// dice once received as loot. It brings the dice into view when a timeline asks for them (readying them),
// remembers the die charged last, uses it when the level says so, and passes taps on to its screen
// selector. The knife die may be used twice; its second use sends it away for good.
// Needs an Animator (bool "Active": dice in view) and a ScreenSelector on its own scene object.
class DiceArea : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> content;  // authored; the dice's container
    Engine::Ref<Dice> knifeDice;             // authored
    Engine::Ref<Dice> pistolDice;            // authored; hidden until received
    Engine::Ref<Dice> rifleDice;             // authored; hidden until received

    // True while the dice are on screen.
    bool IsActive() const { return isActive; }
    std::int32_t KnifeUses() const { return knifeUses; }

    // Selects whatever selectable lies under the finger, so a tap on a die rolls or charges it.
    void SelectDice(const Engine::Finger& finger);
    bool HasChargedDice() const { return static_cast<bool>(chargedDice); }
    // Raises DiceUsed and uses the charged die, or does nothing when none is charged.
    void UseChargedDice();
    void HideDice();
    void ReceivePistolDice();
    void ReceiveRifleDice();

    static void Describe(Engine::TypeBuilder<DiceArea>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static inline const std::int32_t AnimBoolActive = Engine::Animator::ParameterId("Active");

    void OnShowDice(Velnor::Events::TimelineShowDice& e);
    void OnDiceCharged(Velnor::Events::DiceCharged& e);

    Engine::Ref<Engine::ScreenSelector> selectByFinger;
    Engine::Ref<Engine::Animator> animator;
    // Below this object, inactive ones included, hierarchy order; recycled storage, as levels are rebuilt.
    Engine::RecycledVector<Engine::Ref<Dice>> allDice;
    Engine::Ref<Dice> chargedDice;  // charged last and not yet used
    std::int32_t knifeUses = 0;
    bool isActive = false;
    Engine::Connection showDice;
    Engine::Connection diceCharged;
};

}  // namespace Velnor::Zandor
