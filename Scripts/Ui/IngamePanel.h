#pragma once
#include "Velnor/Base/Ui/BasePanel.h"

namespace Velnor::Zandor::Ui {

// The panel shown while a level is played.
class IngamePanel : public Velnor::Base::Ui::BasePanel {
public:
    static void Describe(Engine::TypeBuilder<IngamePanel>& type);
};

}  // namespace Velnor::Zandor::Ui
