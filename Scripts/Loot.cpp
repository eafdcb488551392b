/*
 * Prepares a disabled outline at creation, then listens on the central bus from its start and
 * switches the outline on when its own loot point is announced.
 */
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
    type.Field<&Loot::lootIndex>("lootIndex").Adds<Engine::Outline>();
}

void Loot::OnCreate() {
    Engine::Outline& added = sceneObject().AddComponent<Engine::Outline>();
    added.SetEnabled(false);
    added.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
    added.SetBackEnabled(false);
    added.SetFrontColor(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // Sizes the list now; lighting up lists the renderers again, as the hierarchy is then.
    added.AddRenderersInHierarchy(sceneObject());
    outline = added;
}

void Loot::OnStart() {
    waitForLoot = CentralBus::Connect(Engine::Bind<&Loot::OnWaitForLoot>(*this), 0);
}

void Loot::OnWaitForLoot(Events::TimelineWaitForLoot& e) {
    // The event carries one loot point's number: a loot with lootIndex 1 ignores the event for 0.
    // Once lit, a repeated event for the same number changes nothing.
    if (e.lootIndex != lootIndex || lit || !outline)
        return;
    // Cleared first, so that the list made in OnCreate does not linger beside the one made now.
    outline->ClearRenderers();
    outline->AddRenderersInHierarchy(sceneObject());
    outline->SetEnabled(true);
    lit = true;
}

}  // namespace Velnor::Zandor
