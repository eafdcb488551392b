#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/Selectable.h"

namespace Velnor::Events {
struct DiceUsed;
struct TimelineShowDice;
}  // namespace Velnor::Events

namespace Velnor::Zandor {

class DiceArea;

// Lets the dice take taps only from a timeline's call for them until a die is used. A die charged while
// the timeline plays on (the one left ready after a hold) would continue the director at any later tap,
// straight into the next timeline; a die used during the level's last timeline would leave it with none.
// So on every use the dice go down and stop answering taps until the timeline calls for them again.
// Sits on the dice area's object.
class DiceGate : public Engine::Component {
public:
    bool IsOpen() const { return open; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnShowDice(Velnor::Events::TimelineShowDice& e);
    void OnDiceUsed(Velnor::Events::DiceUsed& e);
    void SetOpen(bool value);

    Engine::Ref<DiceArea> area;
    // The dice's, inactive ones included; recycled storage, as levels are rebuilt.
    Engine::RecycledVector<Engine::Ref<Engine::Selectable>> selectables;
    bool open = false;
};

}  // namespace Velnor::Zandor
