/*
 * Reports a game on standard output: bus events track the rounds, while Observe polls the labels
 * and prints differences. The handlers are bound to this object, so it has to stay where it was
 * built.
 */
#include "Story.h"

#include <Engine/Core/Delegate.h>
#include <Engine/Core/Objects.h>
#include <Engine/Core/SceneObject.h>
#include <Engine/Ui/Label.h>
#include <Velnor/Base/CentralBus.h>

namespace TapGame {

Story::Story() {
    tapped = Velnor::Base::CentralBus::Connect(Engine::Bind<&Story::OnTapped>(*this), 0);
    roundOver = Velnor::Base::CentralBus::Connect(Engine::Bind<&Story::OnRoundOver>(*this), 0);
}

void Story::Observe() {
    for (Engine::Label* label : Engine::FindAll<Engine::Label>()) {
        // A label seen for the first time gets an empty entry, so any text it has prints at once.
        std::string& before = shown[label->sceneObject().Name()];
        if (before != label->Text()) {
            before = label->Text();
            std::printf("%s\n", before.c_str());
        }
    }
}

void Story::OnTapped(Tapped&) {
    roundPlaying = true;
}

void Story::OnRoundOver(RoundOver& over) {
    roundPlaying = false;
    ++roundsOver;
    std::printf("round over: %d taps, best %d%s\n", over.taps, over.best, over.newBest ? " (new best)" : "");
}

}  // namespace TapGame
