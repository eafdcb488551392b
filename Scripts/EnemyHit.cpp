#include "Scripts/EnemyHit.h"

#include <algorithm>

#include "Engine/Audio/Audio.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/ForceMode.h"
#include "Scripts/SoundBank.h"
#include "Velnor/Base/Components/SimpleImpulseShakeManager.h"

namespace Velnor::Zandor {

using Velnor::Base::SimpleImpulseShakeManager;

void EnemyHit::Describe(Engine::TypeBuilder<EnemyHit>& type) {
    type.Field<&EnemyHit::numberTxt>("numberTxt")
        .Field<&EnemyHit::health>("health")
        .Field<&EnemyHit::sparks>("sparks")
        .Field<&EnemyHit::shakeKey>("shakeKey")
        .Field<&EnemyHit::ragdoll>("ragdoll")
        .Field<&EnemyHit::fallPush>("fallPush")
        .Method<&EnemyHit::_Hit>("_Hit")
        .Method<&EnemyHit::_Fall>("_Fall");
}

void EnemyHit::OnCreate() {
    ShowHealth();
}

void EnemyHit::_Hit() {
    health = std::max(0, health - 1);
    ShowHealth();
    if (sparks)
        sparks->Play();
    if (ShakeManagerLive())
        SimpleImpulseShakeManager::Instance()->Shake(shakeKey);
    Engine::Audio::Play(SoundBank::Hit);
}

void EnemyHit::_Fall() {
    fallen = true;
    if (numberTxt)
        numberTxt->sceneObject().SetActive(false);
    if (!ragdoll)
        return;
    ragdoll->SetAsRagdoll();
    ragdoll->AddForce(fallPush, Engine::ForceMode::VelocityChange);
}

// A level shown without the game scene (a test's, an editor's) has no shake manager to ask. The one found
// is kept while it lives and stays active, so a hit searches the scene only when it has gone or never was.
bool EnemyHit::ShakeManagerLive() {
    if (const SimpleImpulseShakeManager* found = shakes.Get();
        found && found->sceneObject().ActiveInHierarchy())
        return true;
    shakes = Engine::FindFirst<SimpleImpulseShakeManager>();
    return static_cast<bool>(shakes);
}

void EnemyHit::ShowHealth() {
    if (numberTxt)
        numberTxt->SetText(std::to_string(health));
}

}  // namespace Velnor::Zandor
