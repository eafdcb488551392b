#include "Scripts/Loot.h"

#include <glm/vec4.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void Loot::Describe(Engine::TypeBuilder<Loot>& type) {
    type.Field<&Loot::lootIndex>("lootIndex");
}

void Loot::OnStart() {
    waitForLoot = CentralBus::Connect(Engine::Bind<&Loot::OnWaitForLoot>(*this), 0);
}

void Loot::OnWaitForLoot(Events::TimelineWaitForLoot& e) {
    if (e.lootIndex != lootIndex)
        return;
    Engine::Outline& added = sceneObject().AddComponent<Engine::Outline>();
    added.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
    added.SetBackEnabled(false);
    added.SetFrontColor(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    added.AddRenderersInHierarchy(sceneObject());
    outline = added;
}

}  // namespace Velnor::Zandor
