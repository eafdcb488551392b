/*
 * Looks up the mode controller while waking and uses it at start to enter LevelMode, so OnAwake
 * has to run before OnStart.
 */
#include "Scripts/Main.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/App.h"
#include "Scripts/LevelMode.h"

void Main::Describe(Engine::TypeBuilder<Main>& type) {
    type.Field<&Main::variables>("variables").Field<&Main::testVariables>("testVariables");
}

void Main::OnAwake() {
    Singleton::OnAwake();
    Engine::App::SetTargetFrameRate(60);
    gameController = GetComponent<Velnor::Base::Components::GameModeController>();
}

void Main::OnStart() {
    gameController->GoTo<LevelMode>();
}
