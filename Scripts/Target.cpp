/*
 * Shows and hides an outline in answer to two bus events. OnCreate builds it switched off, and the
 * handlers only flip its enabled state, so a second event of the same kind changes nothing more.
 */
#include "Scripts/Target.h"

#include <glm/vec4.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void Target::Describe(Engine::TypeBuilder<Target>& type) {
    type.Adds<Engine::Outline>();
}

void Target::OnCreate() {
    diceCharged = CentralBus::Connect(Engine::Bind<&Target::OnDiceCharged>(*this), 0);
    diceUsed = CentralBus::Connect(Engine::Bind<&Target::OnDiceUsed>(*this), 0);
    Engine::Outline& added = sceneObject().AddComponent<Engine::Outline>();
    added.SetRenderStyle(Engine::OutlineRenderStyle::FrontAndBack);
    added.SetBackEnabled(false);
    added.SetFrontColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    added.AddRenderersInHierarchy(sceneObject());
    // Hidden until the first DiceCharged.
    added.SetEnabled(false);
    // Both handlers go through this reference without testing it, so it must be set before an
    // event reaches them.
    outline = added;
}

void Target::OnDiceCharged(Events::DiceCharged&) {
    outline->SetEnabled(true);
}

void Target::OnDiceUsed(Events::DiceUsed&) {
    outline->SetEnabled(false);
}

}  // namespace Velnor::Zandor
