/*
 * Builds the level for the saved number on entering and again on resetting, both through
 * SetupLevel and after the base mode has done its own part.
 */
#include "Scripts/LevelMode.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Level.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Velnor/Base/Ui/UiManager.h"

void LevelMode::Describe(Engine::TypeBuilder<LevelMode>& type) {
    type.Base<Velnor::Base::Components::GameMode>().Field<&LevelMode::levelGenerator>("levelGenerator");
}

void LevelMode::OnEnter() {
    GameMode::OnEnter();
    SetupLevel();
}

void LevelMode::OnReset() {
    GameMode::OnReset();
    // SetupLevel overwrites the reference to the old level, so its object has to be destroyed
    // while it can still be reached.
    if (level)
        Engine::Destroy(level->sceneObject());
    SetupLevel();
}

void LevelMode::SetupLevel() {
    // The number is read afresh at each setup, so a reset after a finished level brings up the
    // next template.
    const Engine::Template<Velnor::Zandor::Level>& levelTemplate =
        levelGenerator->GetLevelFab(SaveGameManager::Instance()->Level());
    level =
        &Engine::Instantiate(levelTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    Velnor::Base::Ui::UiManager::Instance()->ShowPanel<Velnor::Zandor::Ui::IngamePanel>();
}
