#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Velnor/Base/Ui/BasePanel.h"

namespace Velnor::Zandor::Ui {

// The panel for a finished level; its next button is for authored calls and listeners. No code of the game
// shows it.
class GameDonePanel : public Velnor::Base::Ui::BasePanel {
public:
    Engine::Ref<Engine::Button> nextButton;  // authored

    // The button's click notification, so that other code can subscribe; nextButton must be set.
    Engine::EventSink<> OnNextClicked() const { return nextButton->OnClick(); }

    static void Describe(Engine::TypeBuilder<GameDonePanel>& type);
};

}  // namespace Velnor::Zandor::Ui
