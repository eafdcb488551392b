#include "App/SaveFailedNotice.h"

#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/SaveGameManager.h"

namespace {

// In front of the game's own canvases.
constexpr int kSortOrder = 1000;

}  // namespace

void SaveFailedNotice::Update() {
    // Looked up quietly: the manager does not exist on the loading screen.
    if (!save) {
        const std::vector<SaveGameManager*> found = Engine::FindAll<SaveGameManager>();
        if (found.empty())
            return;
        save = found.front();
    }
    const bool failed = save->LastSaveFailed();
    if (failed && !banner)
        Build();
    if (banner && banner->ActiveSelf() != failed)
        banner->SetActive(failed);
}

Engine::SceneObject* SaveFailedNotice::Banner() const {
    return banner.Get();
}

void SaveFailedNotice::Build() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::SceneObject& root = runtime.CreateObject("SaveFailedNotice");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortOrder(kSortOrder);
    Engine::KeepAcrossScenes(root);

    Engine::SceneObject& strip = runtime.CreateObject("Banner", &root.transform());
    Engine::UiRect& rect = strip.AddComponent<Engine::UiRect>();
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 130.0f});
    strip.AddComponent<Engine::Image>().SetColor({0.55f, 0.08f, 0.08f, 0.92f});

    Engine::SceneObject& words = runtime.CreateObject("Text", &strip.transform());
    Engine::UiRect& wordsRect = words.AddComponent<Engine::UiRect>();
    wordsRect.SetAnchorMin({0.0f, 0.0f});
    wordsRect.SetAnchorMax({1.0f, 1.0f});
    wordsRect.SetSizeDelta({-40.0f, 0.0f});
    Engine::Label& label = words.AddComponent<Engine::Label>();
    label.SetText(Text);
    label.SetFontSize(34.0f);
    label.SetColor(glm::vec4(1.0f));
    banner = &root;
}
