#pragma once
#include <cstdint>
#include <memory>

#include <Engine/Core/Component.h>
#include <Engine/Core/Connection.h>
#include <Engine/Core/Ref.h>
#include <Engine/Core/Routine.h>
#include <Engine/Save/SaveStore.h>
#include <Velnor/Base/Values/IntValue.h>

#include "Tapped.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace TapGame {

// The game's rule: the first tap starts a round, every tap during it counts, and when the count-down ends
// the count is compared with the high score, which the save store keeps between runs. The counts are value
// assets, so labels (or anything else) show them without knowing this component.
class TapCounter : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TapCounter>& type);

protected:
    void OnCreate() override;

private:
    void OnTapped(Tapped& tapped);
    Engine::Routine CountDown();
    void EndRound();

    Engine::Ref<Velnor::Base::Values::IntValue> taps;         // authored: this round's taps
    Engine::Ref<Velnor::Base::Values::IntValue> secondsLeft;  // authored
    Engine::Ref<Velnor::Base::Values::IntValue> best;         // authored: the high score
    std::int32_t roundSeconds = 5;                            // authored

    std::unique_ptr<Engine::SaveStore> save;
    Engine::Connection tappedConnection;
    bool playing = false;
};

}  // namespace TapGame
