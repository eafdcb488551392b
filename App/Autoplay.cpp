#include "App/Autoplay.h"

#include <array>
#include <initializer_list>
#include <utility>

#include <glm/vec3.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Delegate.h"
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

// The first T on an active object at or below node, depth first, that accept takes, looking only into
// nodes that enter lets in. A walk that stops at the answer and keeps no list, so that a scene that grows
// asks nothing of the heap.
template <class T, class Enter, class Accept>
T* FirstAccepted(const Engine::Transform& node, Enter& enter, Accept& accept) {
    const Engine::SceneObject& object = node.sceneObject();
    if (!object.IsAlive() || !object.ActiveInHierarchy() || !enter(node))
        return nullptr;
    if (T* own = object.GetComponent<T>(); own && accept(*own))
        return own;
    for (const Engine::Transform* child : node.Children()) {
        if (T* found = FirstAccepted<T>(*child, enter, accept))
            return found;
    }
    return nullptr;
}

// The same over the scenes in the order Engine::FindAll lists them: the active scene, then the kept one.
template <class T, class Accept>
T* FirstInScenes(Accept&& accept) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const auto everywhere = [](const Engine::Transform&) { return true; };
    for (const Engine::Scene* scene : {&runtime.ActiveScene(), &runtime.KeptScene()}) {
        for (const Engine::Transform* root : scene->Roots()) {
            if (T* found = FirstAccepted<T>(*root, everywhere, accept))
                return found;
        }
    }
    return nullptr;
}

int Depth(const Engine::Transform* node) {
    int depth = 0;
    for (; node->Parent(); node = node->Parent())
        ++depth;
    return depth;
}

// Whether a comes before b where Engine::FindAll lists objects: the active scene first, each scene depth
// first; an object before those below it.
bool ListedBefore(const Engine::Transform* a, const Engine::Transform* b) {
    int depthA = Depth(a);
    int depthB = Depth(b);
    const bool aHigher = depthA < depthB;
    for (; depthA > depthB; --depthA)
        a = a->Parent();
    for (; depthB > depthA; --depthB)
        b = b->Parent();
    if (a == b)
        return aHigher;
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    const Engine::Scene& sceneA = a->sceneObject().scene();
    if (&sceneA != &b->sceneObject().scene())
        return &sceneA == &Engine::Runtime::Current().ActiveScene();
    return a->SiblingIndex() < b->SiblingIndex();
}

}  // namespace

Autoplay::Autoplay() : Autoplay(TapSender{}) {}

Autoplay::Autoplay(TapSender sender) : send(std::move(sender)) {
    // Room for any name up to kNameRoom, so that a tap on a target never seen before allocates nothing.
    foundName.reserve(kNameRoom);
    lastTarget.reserve(kNameRoom + sizeof("button"));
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
    const auto accept = [&](Engine::Button& button) {
        if (!button.Enabled() || !button.Interactable())
            return false;
        Engine::UiRect* rect = button.GetComponent<Engine::UiRect>();
        Engine::Canvas* canvas = RootCanvas(button.sceneObject());
        if (!rect || !canvas || !canvas->Enabled())
            return false;
        const std::array<glm::vec3, 4> corners = rect->WorldCorners();
        const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
        // Overlay canvases are laid out in screen pixels; camera canvases are seen through their camera.
        glm::vec2 screen(middle);
        if (canvas->UsesCamera()) {
            const glm::vec3 seen = canvas->WorldCamera()->WorldToScreenPoint(middle);
            if (seen.z <= 0.0f)
                return false;
            screen = glm::vec2(seen);
        }
        // Covered by another button, it is not what a finger there would press.
        Engine::Canvas* owner = nullptr;
        if (!OnScreen(screen) || registry.ButtonAt(screen, owner) != &button)
            return false;
        position = screen;
        return true;
    };
    // A press reaches only buttons in the trees of the registered canvases, so only those are walked, and
    // in them only the nodes that hold a button; the first in FindAll's order wins.
    const Engine::Button* found = nullptr;
    const Engine::Canvas* foundIn = nullptr;
    for (Engine::Canvas* canvas : registry.Canvases()) {
        if (foundIn && !ListedBefore(&canvas->transform(), &foundIn->transform()))
            continue;
        const auto holders = [canvas](const Engine::Transform& node) { return canvas->HoldsButtons(node); };
        if (const Engine::Button* button =
                FirstAccepted<Engine::Button>(canvas->transform(), holders, accept)) {
            found = button;
            foundIn = canvas;
        }
    }
    if (found)
        name = found->sceneObject().Name();
    return found != nullptr;
}

bool Autoplay::FindDice(glm::vec2& position, std::string& name) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return false;
    const Velnor::Zandor::Dice* found = FirstInScenes<Velnor::Zandor::Dice>([&](Velnor::Zandor::Dice& dice) {
        const Velnor::Zandor::Dice::State state = dice.CurrentState();
        if (state != Velnor::Zandor::Dice::State::Ready && state != Velnor::Zandor::Dice::State::Rolled)
            return false;
        const Engine::Selectable* selectable = dice.GetComponent<Engine::Selectable>();
        const Velnor::Zandor::DiceArea* area = dice.GetComponentInParent<Velnor::Zandor::DiceArea>();
        const Engine::Collider* collider = dice.GetComponentInChildren<Engine::Collider>();
        if (!selectable || !selectable->Enabled() || !collider || (area && !area->IsActive()))
            return false;
        const glm::vec3 centre = collider->transform().TransformPoint(collider->Center());
        const glm::vec3 seen = camera->WorldToScreenPoint(centre);
        if (seen.z <= 0.0f || !OnScreen(glm::vec2(seen)))
            return false;
        position = glm::vec2(seen);
        return true;
    });
    if (found)
        name = found->sceneObject().Name();
    return found != nullptr;
}

void Autoplay::Step() {
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    if (paused || (lastTapTime >= 0.0 && runtime.UnscaledGameTime() - lastTapTime < TapInterval))
        return;
    if (FindButton(lastPosition, foundName)) {
        lastTarget.assign("button ").append(foundName);
    } else if (diceCalled && FindDice(lastPosition, foundName)) {
        lastTarget.assign("die ").append(foundName);
    } else {
        lastPosition = glm::vec2(Engine::App::ScreenSize()) * 0.5f;
        lastTarget.assign("screen");
    }
    send(lastPosition);
    lastTapTime = runtime.UnscaledGameTime();
    ++taps;
}
