#include "Scripts/EnemyHealth.h"

#include <glm/gtc/quaternion.hpp>

#include "Engine/Animation/TransformWrite.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"

namespace Velnor::Zandor {

void EnemyHealth::Describe(Engine::TypeBuilder<EnemyHealth>& type) {
    type.Field<&EnemyHealth::numberTxt>("numberTxt");
}

void EnemyHealth::OnCreate() {
    mainCam = Engine::Camera::Main();
}

// The local rotation SetRotation would give, written only when its bits differ: while the camera and the
// enemy stay put the label is left unmarked, and whatever watches it does not look again.
void EnemyHealth::OnAfterFrame() {
    Engine::Transform& label = numberTxt->transform();
    const glm::quat world = mainCam->transform().Rotation();
    const Engine::Transform* parent = label.Parent();
    Engine::TransformWrite::LocalRotation(label, parent ? glm::inverse(parent->Rotation()) * world : world);
}

}  // namespace Velnor::Zandor
