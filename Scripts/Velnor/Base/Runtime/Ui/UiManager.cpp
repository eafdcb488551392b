/*
 * Keeps a table from exact panel class to template, filled once in OnAwake, and creates a panel or
 * overlay from it the first time one is shown. ShowPanel and ShowOverlay both go through
 * FindOrCreate but with separate lists, so one class can have a panel and an overlay at the same
 * time. The hide and push calls only look up what exists and create nothing. An element destroyed
 * from outside keeps its entry, so it is reported as missing and not made again.
 */
#include "Velnor/Base/Ui/UiManager.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"

namespace Velnor::Base::Ui {
namespace {

// A forward vector this short or shorter counts as having no direction in CanvasPlane.
constexpr float kMinimumNormalLength = 0.00001f;

// Prefers the registered name and falls back to the run-time type name, so the error can also name
// a class that was never registered.
std::string ClassName(const std::type_info& type) {
    const Engine::TypeInfo* registered = Engine::TypeRegistry::Find(std::type_index(type));
    return registered ? registered->name : Engine::TypeRegistry::QualifiedName(type);
}

// The exact class of the BasePanel on a template's root: the first component there that is one, as
// creating the template "as a BasePanel" finds it.
std::type_index PanelClassOf(const Engine::Template<BasePanel>& panelTemplate) {
    if (const Engine::TypeInfo* type =
            panelTemplate.Content()->RootComponentOf(Engine::TypeRegistry::Of<BasePanel>()))
        return type->type;
    // OnAwake does not catch this, so the templates after this one stay unregistered too.
    throw std::invalid_argument("UiManager: the root of " +
                                Engine::Assets::DisplayName(panelTemplate.Path()) + " carries no BasePanel");
}

}  // namespace

void UiManager::OnAwake() {
    Singleton::OnAwake();
    // Both are fetched before the template loop, so a throw there still leaves the canvas set.
    canvas = GetComponent<Engine::Canvas>();
    canvasRect = canvas->Rectangle();
    const std::vector<Engine::Template<BasePanel>>& templates = uiElements->panels;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const Engine::Template<BasePanel>& panelTemplate = templates[i];
        if (!panelTemplate) {
            throw std::invalid_argument("UiManager: uiElements.panels[" + std::to_string(i) +
                                        "] is not set; it and the templates after it are not registered");
        }
        // The key is the class found on the template's root, not BasePanel, because every later
        // look-up compares exact classes.
        const std::type_index panelClass = PanelClassOf(panelTemplate);
        const bool known = std::any_of(panelTemplates.begin(), panelTemplates.end(),
                                       [&](const auto& entry) { return entry.first == panelClass; });
        if (known) {
            throw std::invalid_argument("UiManager: uiElements holds a second template of class " +
                                        Engine::TypeRegistry::Find(panelClass)->name + " (" +
                                        Engine::Assets::DisplayName(panelTemplate.Path()) +
                                        "); it and the templates after it are not registered");
        }
        panelTemplates.emplace_back(panelClass, panelTemplate);
    }
    // A class gets at most one panel and one overlay, and only from its template: showing one the first
    // time adds its entry without growing the lists.
    panels.Reserve(panelTemplates.size());
    overlays.Reserve(panelTemplates.size());
    std::size_t panelObjects = 0;
    for (const auto& entry : panelTemplates)
        panelObjects += entry.second.Content()->ObjectCount();
    // The sum counts each template once: two templates of 12 and 30 objects reserve room for 42.
    canvas->ReserveForObjects(panelObjects);
}

// CanvasSize returns zero until this has run, and later changes of the rectangle do not reach it.
void UiManager::OnStart() {
    // A duplicate copy, destroying itself, never set up a canvas.
    if (canvasRect)
        canvasSize = canvasRect->Size();
}

BasePanel* UiManager::FindOrCreate(Entries& entries, const PanelClass& panelClass) {
    std::size_t entry =
        entries.IndexWhere([&](const auto& candidate) { return candidate.first == panelClass.type; });
    // IndexWhere returns SlotCount when nothing matches, so this means the class has no entry yet.
    // An entry whose element was destroyed does not come here.
    if (entry == entries.SlotCount()) {
        const auto found =
            std::find_if(panelTemplates.begin(), panelTemplates.end(),
                         [&](const auto& candidate) { return candidate.first == panelClass.type; });
        if (found != panelTemplates.end()) {
            const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
            BasePanel& created =
                Engine::Instantiate(found->second, transform().Position(), identity, &transform());
            // A local rotation of identity turns the panel exactly as its parent, so it lies flat
            // on the canvas even when the canvas is rotated.
            created.transform().SetLocalRotation(identity);
            entry = entries.Add({panelClass.type, created});
        }
    }
    // Null has two causes: no template for the class, or an entry whose element was destroyed.
    // Both end in the same error.
    BasePanel* live = entry == entries.SlotCount() ? nullptr : entries.SlotValue(entry).second.Get();
    if (!live)
        Engine::Log::Error("Panel of type " + ClassName(panelClass.info) + " does not exist in list");
    return live;
}

Engine::Ref<BasePanel> UiManager::ShowPanel(const PanelClass& panelClass) {
    // Looked up before anything is hidden, so a failed request leaves the current panel showing.
    BasePanel* panel = FindOrCreate(panels, panelClass);
    if (!panel)
        return {};
    if (BasePanel* current = currentPanel.Get())
        current->Hide();
    panel->Show();
    // Set only after Show, so code that runs inside Show still reads the earlier value from
    // GetCurrentPanel.
    currentPanel = panel;
    panel->transform().SetAsFirstSibling();
    return panel;
}

void UiManager::HidePanel() {
    // Does nothing when there is no current panel or it was destroyed.
    if (BasePanel* current = currentPanel.Get()) {
        current->Hide();
        currentPanel = nullptr;
    }
}

// Hides no other overlay and leaves the current panel alone.
Engine::Ref<BasePanel> UiManager::ShowOverlay(const PanelClass& panelClass) {
    BasePanel* overlay = FindOrCreate(overlays, panelClass);
    if (!overlay)
        return {};
    overlay->Show();
    return overlay;
}

// Returns null both for an overlay never shown and for one since destroyed, and logs nothing.
BasePanel* UiManager::FindOverlay(const PanelClass& panelClass) const {
    const auto entry = std::find_if(overlays.begin(), overlays.end(), [&](const auto& candidate) {
        return candidate.first == panelClass.type;
    });
    return entry == overlays.end() ? nullptr : entry->second.Get();
}

bool UiManager::IsLiveOverlay(const BasePanel* overlay) const {
    // The null test must come first: the entry of a destroyed overlay also yields null, so a null
    // argument would otherwise match it. A panel made by ShowPanel is not in this list and gives
    // false.
    return overlay && std::any_of(overlays.begin(), overlays.end(),
                                  [&](const auto& entry) { return entry.second.Get() == overlay; });
}

void UiManager::HideOverlay(const Engine::Ref<BasePanel>& overlay) {
    if (BasePanel* live = overlay.Get(); IsLiveOverlay(live))
        live->Hide();
}

void UiManager::HideAllOverlays() {
    // Uses Walk because Hide can run code that shows a new overlay and so adds to this list during
    // the pass.
    overlays.Walk([](const auto& entry) {
        if (BasePanel* overlay = entry.second.Get())
            overlay->Hide();
    });
}

void UiManager::PushOverlayToFront(const Engine::Ref<BasePanel>& overlay) {
    if (BasePanel* live = overlay.Get(); IsLiveOverlay(live))
        live->transform().SetAsLastSibling();
}

Engine::Ref<Engine::Camera> UiManager::Camera() const {
    return canvas->WorldCamera();
}

Engine::Plane UiManager::CanvasPlane() const {
    const glm::vec3 forward = canvasRect->Forward();
    const glm::vec3 position = canvasRect->Position();
    const float length = glm::length(forward);
    // Dividing by a length near zero would give unusable numbers, so such a rectangle gets a zero
    // normal. A forward of (0, 0, 2) becomes (0, 0, 1).
    const glm::vec3 normal = length > kMinimumNormalLength ? forward / length : glm::vec3(0.0f);
    // A point p lies on the plane when dot(normal, p) plus the second value is zero. With normal
    // (0, 0, 1) and position (5, 3, 100) that value is -100.
    return Engine::Plane{normal, -glm::dot(normal, position)};
}

// Only the collection is authored; the template table and both lists are built from it at run
// time.
void UiManager::Describe(Engine::TypeBuilder<UiManager>& type) {
    type.Field<&UiManager::uiElements>("uiElements");
}

}  // namespace Velnor::Base::Ui
