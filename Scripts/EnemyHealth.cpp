#include "Scripts/EnemyHealth.h"

#include <glm/gtc/quaternion.hpp>

#include "Engine/Animation/TransformWrite.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SameBits.h"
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
// Nor is it worked out again while neither moved and the label kept what it was given.
void EnemyHealth::OnAfterFrame() {
    Engine::Transform& label = numberTxt->transform();
    const Engine::Transform& camera = mainCam->transform();
    const Engine::Transform* parent = label.Parent();
    const Followed now{&camera, camera.Version(), parent, parent ? parent->Version() : 0};
    if (now == followed && Engine::SameBits(label.LocalRotation(), given))
        return;
    const glm::quat world = camera.Rotation();
    given = parent ? glm::inverse(parent->Rotation()) * world : world;
    followed = now;
    Engine::TransformWrite::LocalRotation(label, given);
}

}  // namespace Velnor::Zandor
