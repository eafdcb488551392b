/*
 * Describes the panel to the engine as a BasePanel with a retry button field.
 */
#include "Scripts/Ui/GameOverPanel.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Zandor::Ui {

void GameOverPanel::Describe(Engine::TypeBuilder<GameOverPanel>& type) {
    type.Base<Velnor::Base::Ui::BasePanel>().Field<&GameOverPanel::retryButton>("retryButton");
}

}  // namespace Velnor::Zandor::Ui
