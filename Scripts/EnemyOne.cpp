/*
 * Collects the outlines found at creation and disables them, then waits for two central bus
 * events, one enabling those outlines and the other deactivating the gun's scene object.
 */
#include "Scripts/EnemyOne.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void EnemyOne::Describe(Engine::TypeBuilder<EnemyOne>& type) {
    type.Field<&EnemyOne::gun>("gun");
}

void EnemyOne::OnCreate() {
    // An outline activated after this search is not in the list, so OnShowOutline does not reach
    // it.
    sceneObject().ForEachComponentInChildren<Engine::Outline>(
        [this](Engine::Outline& found) { outlines.emplace_back(&found); });
    // Switched off once found: the search calls no hooks.
    for (const Engine::Ref<Engine::Outline>& outline : outlines)
        outline->SetEnabled(false);
}

void EnemyOne::OnStart() {
    // Connected after OnCreate has disabled the outlines, so that step cannot undo a request to
    // show them.
    showOutline = CentralBus::Connect(Engine::Bind<&EnemyOne::OnShowOutline>(*this), 0);
    removeGun = CentralBus::Connect(Engine::Bind<&EnemyOne::OnRemoveGun>(*this), 0);
}

void EnemyOne::OnShowOutline(Events::Enemy01ShowOutline&) {
    for (const Engine::Ref<Engine::Outline>& outline : outlines) {
        if (outline)
            outline->SetEnabled(true);
    }
}

void EnemyOne::OnRemoveGun(Events::Enemy01RemoveGun&) {
    gun->sceneObject().SetActive(false);
}

}  // namespace Velnor::Zandor
