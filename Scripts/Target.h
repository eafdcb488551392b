#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/Outline.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Events {
struct DiceCharged;
struct DiceUsed;
}  // namespace Velnor::Events

namespace Velnor::Zandor {

// Something a charged die can hit: shows a red outline around all its renderers from any DiceCharged
// until the next DiceUsed.
class Target : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Target>& type);
    const Engine::Ref<Engine::Outline>& TargetOutline() const { return outline; }

protected:
    void OnCreate() override;

private:
    void OnDiceCharged(Velnor::Events::DiceCharged& e);
    void OnDiceUsed(Velnor::Events::DiceUsed& e);

    Engine::Ref<Engine::Outline> outline;
    Engine::Connection diceCharged;
    Engine::Connection diceUsed;
};

}  // namespace Velnor::Zandor
