#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Velnor/Base/Ui/BasePanel.h"

namespace Velnor::Zandor::Ui {

// The panel shown when the level is lost; its retry button is for authored calls and listeners.
class GameOverPanel : public Velnor::Base::Ui::BasePanel {
public:
    Engine::Ref<Engine::Button> retryButton;  // authored

    // The button's click notification, so that other code can subscribe; retryButton must be set.
    Engine::EventSink<> OnRetryClicked() const { return retryButton->OnClick(); }

    static void Describe(Engine::TypeBuilder<GameOverPanel>& type);
};

}  // namespace Velnor::Zandor::Ui
