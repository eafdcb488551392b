#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// Opens the start menu once the game scene has started, in the frame in which Main builds the level.
class MenuAtStart : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MenuAtStart>& type);

protected:
    void OnStart() override;
};

}  // namespace Velnor::Zandor::Ui
