#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/Outline.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Events {
struct TimelineWaitForLoot;
}  // namespace Velnor::Events

namespace Velnor::Zandor {

// A loot object of the scene: lights up with a green outline when the timeline reaches its loot point,
// and stays lit. The outline is added, switched off, as the loot is created, so that lighting up allocates
// nothing.
class Loot : public Engine::Component {
public:
    std::int32_t lootIndex = 0;  // authored; the loot point (0, 1, 2, ...) at which it lights up

    // The outline once it lit up; none before.
    Engine::Ref<Engine::Outline> LitOutline() const { return lit ? outline : Engine::Ref<Engine::Outline>(); }

    static void Describe(Engine::TypeBuilder<Loot>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnWaitForLoot(Velnor::Events::TimelineWaitForLoot& e);

    Engine::Ref<Engine::Outline> outline;
    bool lit = false;
    Engine::Connection waitForLoot;
};

}  // namespace Velnor::Zandor
