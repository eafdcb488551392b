#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/Outline.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace Engine

namespace Velnor::Events {
struct Enemy01ShowOutline;
struct Enemy01RemoveGun;
}  // namespace Velnor::Events

namespace Velnor::Zandor {

// The game's first enemy: its authored outlines stay off until the timeline asks for them
// (Enemy01ShowOutline), and it drops its gun at the level's first loot point (Enemy01RemoveGun). Neither
// change is ever undone.
class EnemyOne : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> gun;  // authored; its scene object is deactivated when the gun goes

    // The outlines on this object and its descendants that were active when it was created.
    const Engine::RecycledVector<Engine::Ref<Engine::Outline>>& Outlines() const { return outlines; }

    static void Describe(Engine::TypeBuilder<EnemyOne>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnShowOutline(Velnor::Events::Enemy01ShowOutline& e);
    void OnRemoveGun(Velnor::Events::Enemy01RemoveGun& e);

    Engine::RecycledVector<Engine::Ref<Engine::Outline>> outlines;  // recycled storage, as levels are rebuilt
    Engine::Connection showOutline;
    Engine::Connection removeGun;
};

}  // namespace Velnor::Zandor
