/*
 * Runs timed rounds on tap events. A tap while idle resets the count and starts the count-down
 * routine; when that runs out, EndRound compares the count with the best, saves a new best and
 * raises RoundOver. The playing flag keeps later taps from starting a second routine.
 */
#include "TapCounter.h"

#include <Engine/Content/TypeBuilder.h>
#include <Engine/Core/Delegate.h>
#include <Velnor/Base/CentralBus.h>

#include "RoundOver.h"

namespace TapGame {
namespace {
constexpr const char* kSaveFile = "tapcounter.json";
constexpr const char* kBestKey = "best";
}  // namespace

void TapCounter::Describe(Engine::TypeBuilder<TapCounter>& type) {
    type.Field<&TapCounter::taps>("taps")
        .Field<&TapCounter::secondsLeft>("secondsLeft")
        .Field<&TapCounter::best>("best")
        .Field<&TapCounter::roundSeconds>("roundSeconds");
}

void TapCounter::OnCreate() {
    save = std::make_unique<Engine::SaveStore>(kSaveFile);
    best->SetValue(save->Load<std::int32_t>(kBestKey, 0));
    taps->SetValue(0);
    secondsLeft->SetValue(roundSeconds);
    tappedConnection = Velnor::Base::CentralBus::Connect(Engine::Bind<&TapCounter::OnTapped>(*this), 0);
}

void TapCounter::OnTapped(Tapped&) {
    if (!playing) {
        playing = true;
        taps->SetValue(0);
        StartRoutine(CountDown());
    }
    // The tap that starts a round also gets here, so it counts as the first.
    taps->SetValue(taps->Value() + 1);
}

// Runs for the round: one step a second of game time, then the round ends.
Engine::Routine TapCounter::CountDown() {
    // A roundSeconds of 3 shows 3, 2 and 1 for a second each, then 0.
    for (std::int32_t left = roundSeconds; left > 0; --left) {
        secondsLeft->SetValue(left);
        co_yield Engine::WaitSeconds{1.0f};
    }
    secondsLeft->SetValue(0);
    EndRound();
}

void TapCounter::EndRound() {
    playing = false;
    RoundOver over;
    over.taps = taps->Value();
    // Equalling the best is not a new best, so nothing is saved then.
    over.newBest = over.taps > best->Value();
    if (over.newBest) {
        best->SetValue(over.taps);
        save->Save(kBestKey, over.taps);
        save->Write();
    }
    over.best = best->Value();
    Velnor::Base::CentralBus::Raise(over);
}

}  // namespace TapGame
