#pragma once
#include <cstdint>

#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Scripts/DiceArea.h"
#include "Velnor/Base/Values/IntValue.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor {

// Plays a level's timelines one at a time, in list order; each timeline sits on its own scene object and
// starts when that object is activated. Markers in the timelines call the five entry points (_ShowDice,
// _WaitForTap, _ShowEnemy01Outline, _WaitForLoot, _GameOver), which hold the timeline (speed 0), raise game
// events or show the game-over panel. The level resumes the timeline or moves on to the next one.
class MasterDirector : public Engine::Component {
public:
    Engine::Ref<DiceArea> diceArea;  // authored
    // Authored, in play order; recycled storage, as directors come and go with levels.
    Engine::RecycledVector<Engine::Ref<Engine::TimelinePlayer>> timelines;
    // Authored: the number of the current loot point, shared with the level and the loot overlay.
    Engine::Ref<Velnor::Base::Values::IntValue> lootCounter;

    bool WaitingForTap() const { return waitingForTap; }
    bool WaitingForLoot() const { return waitingForLoot; }
    bool IsPaused() const { return !running; }
    std::int32_t TimelineIndex() const { return timelineIndex; }

    // Holds (speed 0) or resumes (speed 1) the timeline in play; resuming clears both waiting flags.
    void SetPause(bool pause);
    // After a die was used: the next timeline starts when this one plays, a held one resumes.
    void ContinueAfterDice();

    // Marker entry points.
    void _ShowDice();
    void _WaitForTap();
    void _ShowEnemy01Outline();
    void _WaitForLoot();
    void _GameOver();

    static void Describe(Engine::TypeBuilder<MasterDirector>& type);

protected:
    void OnCreate() override;

private:
    void SetActiveTimeline(std::int32_t index);

    std::int32_t timelineIndex = 0;
    bool running = true;
    bool waitingForTap = false;
    bool waitingForLoot = false;
};

}  // namespace Velnor::Zandor
