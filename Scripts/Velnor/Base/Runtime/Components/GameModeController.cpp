/*
 * Turns the authored list into the lookup by class that GoTo and GetGameMode search. Modes end
 * creation initialised but switched off.
 */
#include "Velnor/Base/Components/GameModeController.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Base::Components {

void GameModeController::OnCreate() {
    gameModes = {};
    for (const Engine::Ref<GameMode>& entry : gameModeList) {
        GameMode& mode = *entry;
        // typeid of the dereferenced mode gives its run-time class, not GameMode.
        const std::type_index modeClass(typeid(mode));
        if (!gameModes.emplace(modeClass, entry).second) {
            throw std::invalid_argument(
                "GameModeController: gameModeList holds a second game mode of class " +
                TypeHelper::Demangle(typeid(mode)) + " ('" + mode.sceneObject().Name() +
                "'); it and the modes after it are not registered");
        }
        // Init goes first so that an OnExit override can already use the controller.
        mode.Init(*this);
        mode.OnExit();
    }
}

void GameModeController::Describe(Engine::TypeBuilder<GameModeController>& type) {
    type.Field<&GameModeController::gameModeList>("gameModeList");
}

}  // namespace Velnor::Base::Components
