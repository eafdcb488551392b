/*
 * Shows or hides one banner according to whether the last save failed, checked at each Update.
 */
#include "App/SaveFailedNotice.h"

#include <vector>

#include "App/ScreenBanner.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/SaveGameManager.h"

void SaveFailedNotice::Update() {
    // Looked up quietly: the manager does not exist on the loading screen.
    if (!save) {
        const std::vector<SaveGameManager*> found = Engine::FindAll<SaveGameManager>();
        if (found.empty())
            return;
        save = found.front();
    }
    const bool failed = save->LastSaveFailed();
    // Built at the first failure only; later failures show the same object again.
    if (failed && !banner)
        Build();
    // SetActive is called only when the state changes, not on every frame.
    if (banner && banner->ActiveSelf() != failed)
        banner->SetActive(failed);
}

Engine::SceneObject* SaveFailedNotice::Banner() const {
    return banner.Get();
}

void SaveFailedNotice::Build() {
    banner = &ScreenBanner::Build("SaveFailedNotice", {{0.55f, 0.08f, 0.08f, 0.92f}, 130.0f, 34.0f}, Text);
}
