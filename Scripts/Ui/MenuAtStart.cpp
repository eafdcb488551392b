/*
 * Opens the start menu from the component's start hook; it has no authored fields to register.
 */
#include "Scripts/Ui/MenuAtStart.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Ui/MainMenu.h"

namespace Velnor::Zandor::Ui {

void MenuAtStart::Describe(Engine::TypeBuilder<MenuAtStart>&) {}

void MenuAtStart::OnStart() {
    MainMenu::Open();
}

}  // namespace Velnor::Zandor::Ui
