#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Scripts/DiceArea.h"
#include "Scripts/LevelInputHandler.h"
#include "Scripts/MasterDirector.h"
#include "Velnor/Base/Values/IntValue.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Finger;
}  // namespace Engine

namespace Velnor::Zandor {

// The root of one level instance. Turns every finger tap into exactly one action, first match wins:
// ignore it while looting, start the loot sequence, resume a timeline that waits for a tap, use the
// charged die and let the director go on, or pass the tap on to the dice. The loot sequence shows the
// loot overlay until it is claimed, grants the pistol die at the first loot point and the rifle die at
// later ones, and resumes the level a second later.
class Level : public Engine::Component {
public:
    Engine::Ref<LevelInputHandler> inputHandler;  // authored
    Engine::Ref<MasterDirector> masterDirector;   // authored
    // Authored: the number of the current loot point, the same asset as the director's.
    Engine::Ref<Velnor::Base::Values::IntValue> lootCounter;

    bool IsLooting() const { return isLooting; }

    static void Describe(Engine::TypeBuilder<Level>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnFingerTap(Engine::Finger& finger);
    Engine::Routine LootCo();

    Engine::Ref<DiceArea> diceArea;  // the first one on this object or its active descendants
    Engine::Connection tapped;
    bool isLooting = false;
};

}  // namespace Velnor::Zandor
