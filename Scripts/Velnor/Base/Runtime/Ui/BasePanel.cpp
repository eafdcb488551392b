/*
 * Shows and hides a panel through its scene object's active flag, and registers both methods so
 * content can name them.
 */
#include "Velnor/Base/Ui/BasePanel.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"

namespace Velnor::Base::Ui {

void BasePanel::Show() {
    sceneObject().SetActive(true);
}

void BasePanel::Hide() {
    sceneObject().SetActive(false);
}

void BasePanel::Describe(Engine::TypeBuilder<BasePanel>& type) {
    type.Method<&BasePanel::Show>("Show").Method<&BasePanel::Hide>("Hide");
}

}  // namespace Velnor::Base::Ui
