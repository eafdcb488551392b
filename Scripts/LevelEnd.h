#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor {

// How a level ends, called by markers of its timelines. A won level is recorded, rewards a coin burst from
// this object's position into the coin counter and shows the game-done panel, whose next button builds the
// next level; a lost one wires the game-over panel's retry button to build the same level again. Either way
// the level stops taking taps, so nothing plays on behind the panel.
class LevelEnd : public Engine::Component {
public:
    std::int32_t coinReward = 10;  // authored; coins of the burst for a won level

    // From the moment the fight is decided: a further die use would skip the timeline that ends the level.
    // The level's dice go down with it.
    void _StopTaps();
    void _LevelDone();
    // At the moment the director shows the game-over panel; shows it when it is not the current panel.
    void _LevelFailed();

    static void Describe(Engine::TypeBuilder<LevelEnd>& type);

private:
    void Unsubscribe();
    void OnNextClicked();
    void OnRetryClicked();
    static void RebuildLevel();

    Engine::Connection nextClicked;
    Engine::Connection retryClicked;
};

}  // namespace Velnor::Zandor
