/*
 * Registers the main panel as a kind of base panel, with no fields of its own.
 */
#include "Scripts/Ui/MainPanel.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Zandor::Ui {

void MainPanel::Describe(Engine::TypeBuilder<MainPanel>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>();
}

}  // namespace Velnor::Zandor::Ui
