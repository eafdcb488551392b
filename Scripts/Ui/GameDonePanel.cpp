/*
 * Describes the panel to the engine as a BasePanel with a next button field.
 */
#include "Scripts/Ui/GameDonePanel.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Zandor::Ui {

void GameDonePanel::Describe(Engine::TypeBuilder<GameDonePanel>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>().Field<&GameDonePanel::nextButton>("nextButton");
}

}  // namespace Velnor::Zandor::Ui
