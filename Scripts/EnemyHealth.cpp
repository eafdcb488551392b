#include "Scripts/EnemyHealth.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"

namespace Velnor::Zandor {

void EnemyHealth::Describe(Engine::TypeBuilder<EnemyHealth>& type) {
    type.Field<&EnemyHealth::numberTxt>("numberTxt");
}

void EnemyHealth::OnCreate() {
    mainCam = Engine::Camera::Main();
}

void EnemyHealth::OnAfterFrame() {
    numberTxt->transform().SetRotation(mainCam->transform().Rotation());
}

}  // namespace Velnor::Zandor
