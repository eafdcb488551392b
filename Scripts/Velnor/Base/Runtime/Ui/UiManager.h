#pragma once
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/WalkedList.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Plane.h"
#include "Engine/Ui/UiRect.h"
#include "Velnor/Base/Singleton.h"
#include "Velnor/Base/Ui/BasePanel.h"
#include "Velnor/Base/Ui/UiElementsCollection.h"

namespace Velnor::Base::Ui {

// The one owner of the screen-space user interface, on the scene object that carries the canvas. Panels
// (at most one current, drawn behind everything else on the canvas) and overlays (any number, on top) are
// made from the templates of uiElements on first use, one per exact class, as children of this object, and
// are never destroyed by the manager. Every look-up is by the exact class.
class UiManager : public Singleton<UiManager> {
public:
    Engine::Ref<UiElementsCollection> uiElements;  // authored

    // Hides the current panel (also when it is the requested one), shows the panel of class T and puts it
    // behind every other child of the canvas. None, with an error logged, when there is no template for T
    // or its panel was destroyed.
    template <class T>
    Engine::Ref<T> ShowPanel() {
        return Engine::RefCast<T>(ShowPanel(Class<T>()));
    }
    void HidePanel();
    // Shows the overlay of class T where it already is among its siblings; none with an error as above.
    template <class T>
    Engine::Ref<T> ShowOverlay() {
        return Engine::RefCast<T>(ShowOverlay(Class<T>()));
    }
    template <class T>
    void HideOverlay() {
        if (BasePanel* overlay = FindOverlay(Class<T>()))
            overlay->Hide();
    }
    // Only one of the live overlays; anything else is ignored.
    void HideOverlay(const Engine::Ref<BasePanel>& overlay);
    // In the order the overlays were first created; panels stay as they are.
    void HideAllOverlays();
    // Draws the overlay in front of every other child of the canvas.
    template <class T>
    void PushOverlayToFront() {
        if (BasePanel* overlay = FindOverlay(Class<T>()))
            overlay->transform().SetAsLastSibling();
    }
    void PushOverlayToFront(const Engine::Ref<BasePanel>& overlay);
    // Creates nothing.
    template <class T>
    Engine::Ref<T> GetOverlay() const {
        return Engine::RefCast<T>(Engine::Ref<BasePanel>(FindOverlay(Class<T>())));
    }
    // The overlay's own active flag, whatever its parents'.
    template <class T>
    bool IsOverlayActive() const {
        const BasePanel* overlay = FindOverlay(Class<T>());
        return overlay && overlay->sceneObject().ActiveSelf();
    }
    // Grows by one as each overlay class gets its overlay; none leaves the list, so a look-up that found
    // nothing finds nothing else until this changes.
    std::size_t OverlayClassCount() const { return overlays.Count(); }
    Engine::Ref<BasePanel> GetCurrentPanel() const { return currentPanel; }
    // The current panel when it is a T or derives from T.
    template <class T>
    Engine::Ref<T> GetCurrentPanelAs() const {
        return Engine::RefCast<T>(currentPanel);
    }
    // True only when the current panel's class is exactly T; panel is none otherwise.
    template <class T>
    bool TryGetCurrentPanel(Engine::Ref<T>& panel) const {
        const BasePanel* current = currentPanel.Get();
        panel =
            current && typeid(*current) == typeid(T) ? Engine::RefCast<T>(currentPanel) : Engine::Ref<T>();
        return static_cast<bool>(panel);
    }

    Engine::Ref<Engine::Canvas> Canvas() const { return canvas; }
    // The canvas's world camera, read at each call.
    Engine::Ref<Engine::Camera> Camera() const;
    // The canvas rectangle's size in canvas units, as it was before the manager's first frame.
    glm::vec2 CanvasSize() const { return canvasSize; }
    // Through the canvas rectangle's world position, facing its forward; read at each call.
    Engine::Plane CanvasPlane() const;

    static void Describe(Engine::TypeBuilder<UiManager>& type);

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    // What a look-up needs of a class: its identity, and its name for the error.
    struct PanelClass {
        std::type_index type;
        const std::type_info& info;
    };
    template <class T>
    static PanelClass Class() {
        static_assert(std::is_base_of_v<BasePanel, T>, "panels and overlays derive from BasePanel");
        return PanelClass{typeid(T), typeid(T)};
    }
    // Walked: showing and hiding run hooks that may create further panels.
    using Entries = Engine::WalkedList<std::pair<std::type_index, Engine::Ref<BasePanel>>>;

    Engine::Ref<BasePanel> ShowPanel(const PanelClass& panelClass);
    Engine::Ref<BasePanel> ShowOverlay(const PanelClass& panelClass);
    // The live element of the class in entries, made from its template when it has none yet; logs the
    // error and returns nullptr when there is none.
    BasePanel* FindOrCreate(Entries& entries, const PanelClass& panelClass);
    BasePanel* FindOverlay(const PanelClass& panelClass) const;
    bool IsLiveOverlay(const BasePanel* overlay) const;

    std::vector<std::pair<std::type_index, Engine::Template<BasePanel>>> panelTemplates;
    Entries panels;
    Entries overlays;  // in the order first created
    Engine::Ref<BasePanel> currentPanel;
    Engine::Ref<Engine::Canvas> canvas;
    glm::vec2 canvasSize{0.0f};
    Engine::Ref<Engine::UiRect> canvasRect;
};

}  // namespace Velnor::Base::Ui
