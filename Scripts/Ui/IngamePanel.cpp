/*
 * Registers the in-game panel as a kind of base panel, with no fields of its own.
 */
#include "Scripts/Ui/IngamePanel.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Zandor::Ui {

void IngamePanel::Describe(Engine::TypeBuilder<IngamePanel>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>();
}

}  // namespace Velnor::Zandor::Ui
