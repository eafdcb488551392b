/*
 * Builds a text banner from three nested objects: a root with an overlay canvas, a coloured strip,
 * and a label inside the strip. Each child is created under its parent's transform, so switching
 * or keeping the root covers the whole banner.
 */
#include "App/ScreenBanner.h"

#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"

namespace {

// In front of the game's own canvases.
constexpr int kSortOrder = 1000;

}  // namespace

Engine::SceneObject& ScreenBanner::Build(const std::string& name, const Look& look, const std::string& text) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::SceneObject& root = runtime.CreateObject(name);
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetMode(Engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortOrder(kSortOrder);
    Engine::KeepAcrossScenes(root);

    Engine::SceneObject& strip = runtime.CreateObject("Banner", &root.transform());
    Engine::UiRect& rect = strip.AddComponent<Engine::UiRect>();
    // Both anchors lie on the top edge, from left to right, and the pivot is the strip's own top,
    // so it spans the width and hangs down by look.height.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, look.height});
    strip.AddComponent<Engine::Image>().SetColor(look.colour);

    Engine::SceneObject& words = runtime.CreateObject("Text", &strip.transform());
    Engine::UiRect& wordsRect = words.AddComponent<Engine::UiRect>();
    wordsRect.SetAnchorMin({0.0f, 0.0f});
    wordsRect.SetAnchorMax({1.0f, 1.0f});
    // The anchors fill the strip, and the negative width leaves the text 40 narrower than it.
    wordsRect.SetSizeDelta({-40.0f, 0.0f});
    Engine::Label& label = words.AddComponent<Engine::Label>();
    label.SetText(text);
    label.SetFontSize(look.fontSize);
    label.SetColor(glm::vec4(1.0f));
    return root;
}
