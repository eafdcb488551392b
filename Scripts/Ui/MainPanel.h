#pragma once
#include "Velnor/Base/Ui/BasePanel.h"

namespace Velnor::Zandor::Ui {

// The game's main menu panel; no code of the game shows it.
class MainPanel : public Velnor::Base::Ui::BasePanel {
public:
    static void Describe(Engine::TypeBuilder<MainPanel>& type);
};

}  // namespace Velnor::Zandor::Ui
