#include "Scripts/LoadScene.h"

#include "Engine/Content/SceneLoad.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/TypeBuilder.h"

void LoadScene::Describe(Engine::TypeBuilder<LoadScene>& type) {
    type.Field<&LoadScene::barFill>("barFill");
}

void LoadScene::OnStart() {
    StartRoutine(LoadSceneAsync());
}

// The bar keeps the last progress read before the load completed; the new scene replaces this one then.
Engine::Routine LoadScene::LoadSceneAsync() {
    const auto load = Engine::Scenes::LoadInBackground("Main");
    while (!load->IsDone()) {
        barFill->SetFillAmount(load->Progress());
        co_yield Engine::NextFrame{};
    }
}
