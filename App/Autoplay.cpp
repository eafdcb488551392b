#include "App/Autoplay.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasRegistry.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/Dice.h"
#include "Scripts/DiceArea.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Velnor/Base/CentralBus.h"

namespace {

bool OnScreen(glm::vec2 point) {
    const glm::ivec2 size = Engine::App::ScreenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(size.x) &&
           point.y < static_cast<float>(size.y);
}

Engine::Canvas* RootCanvas(const Engine::SceneObject& object) {
    Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
    while (canvas && !canvas->IsRootCanvas()) {
        const Engine::Transform* parent = canvas->transform().Parent();
        canvas = parent ? parent->sceneObject().GetComponentInParent<Engine::Canvas>() : nullptr;
    }
    return canvas;
}

// Every T of the scenes, active or not, in the order Engine::FindAll lists them. A search walks every
// object and casts every component, many times what the rest of a tap costs; it is done again only once
// the hierarchy's shape changed. Active or not is read at each look, as objects come and go without a
// change of shape.
template <class T>
const std::vector<Engine::Ref<T>>& KnownInScenes() {
    static const Engine::Runtime* searched = nullptr;
    static std::uint64_t version = 0;
    static std::vector<Engine::Ref<T>> all;
    static std::vector<T*> below;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (searched == &runtime && version == runtime.StructureVersion())
        return all;
    searched = &runtime;
    version = runtime.StructureVersion();
    all.clear();
    for (const Engine::Scene* scene : {&runtime.ActiveScene(), &runtime.KeptScene()}) {
        for (const Engine::Transform* root : scene->Roots()) {
            if (!root->sceneObject().IsAlive())
                continue;
            root->sceneObject().GetComponentsInChildren(below, true);
            all.insert(all.end(), below.begin(), below.end());
        }
    }
    below.clear();
    return all;
}

// What a FindAll would list now, from the list above.
template <class T>
T* ActiveOrNull(const Engine::Ref<T>& known) {
    T* found = known.Get();
    return found && found->sceneObject().ActiveInHierarchy() ? found : nullptr;
}

}  // namespace

Autoplay::Autoplay() : Autoplay(TapSender{}) {}

Autoplay::Autoplay(TapSender sender) : send(std::move(sender)) {
    if (!send) {
        Engine::Input::AddSource(input);
        send = [this](glm::vec2 screen) { input.Tap(Engine::Runtime::Current().FrameCount() + 1, screen); };
    }
    showDice = Velnor::Base::CentralBus::Connect(Engine::Bind<&Autoplay::OnShowDice>(*this), 0);
    diceUsed = Velnor::Base::CentralBus::Connect(Engine::Bind<&Autoplay::OnDiceUsed>(*this), 0);
}

void Autoplay::OnShowDice(Velnor::Events::TimelineShowDice&) {
    diceCalled = true;
}

void Autoplay::OnDiceUsed(Velnor::Events::DiceUsed&) {
    diceCalled = false;
}

bool Autoplay::FindButton(glm::vec2& position, std::string& name) {
    const Engine::CanvasRegistry& registry = Engine::Runtime::Current().Service<Engine::CanvasRegistry>();
    for (const Engine::Ref<Engine::Button>& known : KnownInScenes<Engine::Button>()) {
        Engine::Button* button = ActiveOrNull(known);
        if (!button || !button->Enabled() || !button->Interactable())
            continue;
        Engine::UiRect* rect = button->GetComponent<Engine::UiRect>();
        Engine::Canvas* canvas = RootCanvas(button->sceneObject());
        if (!rect || !canvas || !canvas->Enabled())
            continue;
        const std::array<glm::vec3, 4> corners = rect->WorldCorners();
        const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
        // Overlay canvases are laid out in screen pixels; camera canvases are seen through their camera.
        glm::vec2 screen(middle);
        if (canvas->UsesCamera()) {
            const glm::vec3 seen = canvas->WorldCamera()->WorldToScreenPoint(middle);
            if (seen.z <= 0.0f)
                continue;
            screen = glm::vec2(seen);
        }
        // Covered by another button, it is not what a finger there would press.
        Engine::Canvas* owner = nullptr;
        if (OnScreen(screen) && registry.ButtonAt(screen, owner) == button) {
            position = screen;
            name = button->sceneObject().Name();
            return true;
        }
    }
    return false;
}

bool Autoplay::FindDice(glm::vec2& position, std::string& name) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return false;
    for (const Engine::Ref<Velnor::Zandor::Dice>& known : KnownInScenes<Velnor::Zandor::Dice>()) {
        Velnor::Zandor::Dice* dice = ActiveOrNull(known);
        if (!dice)
            continue;
        const Velnor::Zandor::Dice::State state = dice->CurrentState();
        if (state != Velnor::Zandor::Dice::State::Ready && state != Velnor::Zandor::Dice::State::Rolled)
            continue;
        const Engine::Selectable* selectable = dice->GetComponent<Engine::Selectable>();
        const Velnor::Zandor::DiceArea* area = dice->GetComponentInParent<Velnor::Zandor::DiceArea>();
        const Engine::Collider* collider = dice->GetComponentInChildren<Engine::Collider>();
        if (!selectable || !selectable->Enabled() || !collider || (area && !area->IsActive()))
            continue;
        const glm::vec3 centre = collider->transform().TransformPoint(collider->Center());
        const glm::vec3 seen = camera->WorldToScreenPoint(centre);
        if (seen.z > 0.0f && OnScreen(glm::vec2(seen))) {
            position = glm::vec2(seen);
            name = dice->sceneObject().Name();
            return true;
        }
    }
    return false;
}

void Autoplay::Step() {
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    if (paused || (lastTapTime >= 0.0 && runtime.UnscaledGameTime() - lastTapTime < TapInterval))
        return;
    // Built in kept strings: a tap allocates nothing once the names have been seen.
    if (FindButton(lastPosition, foundName)) {
        lastTarget.assign("button ").append(foundName);
    } else if (diceCalled && FindDice(lastPosition, foundName)) {
        lastTarget.assign("die ").append(foundName);
    } else {
        lastPosition = glm::vec2(Engine::App::ScreenSize()) * 0.5f;
        lastTarget = "screen";
    }
    send(lastPosition);
    lastTapTime = runtime.UnscaledGameTime();
    ++taps;
}
