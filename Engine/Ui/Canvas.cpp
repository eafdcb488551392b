#include "Engine/Ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <glm/geometric.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasRegistry.h"
#include "Engine/Ui/UiRect.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalPointers = 10;

// The rectangle of a node laid out in its parent's rectangle (none: the parent has no rectangle).
bool LayOutNode(const Transform& node, const Rect* parentRect, Rect& rect) {
    UiRect* uiRect = node.GetComponent<UiRect>();
    if (!uiRect)
        return false;
    if (parentRect) {
        uiRect->LayOutIn(*parentRect);
        rect = uiRect->LocalRectIn(parentRect->Size());
    } else {
        uiRect->LayOut();
        rect = uiRect->LocalRect();
    }
    return true;
}

void LayOutChildren(const Transform& node, const Rect* nodeRect) {
    for (const Transform* child : node.Children()) {
        Rect rect;
        LayOutChildren(*child, LayOutNode(*child, nodeRect, rect) ? &rect : nullptr);
    }
}

// A point in a parent's space seen from a child: the inverse of the child's local pose.
glm::vec3 IntoChild(const Transform& child, const glm::vec3& point) {
    return glm::inverse(child.LocalRotation()) * (point - child.LocalPosition()) / child.LocalScale();
}

// A node's rectangle in its parent's rectangle as last laid out (none: the node has no rectangle).
bool RectOfNode(const Transform& node, const Rect* parentRect, Rect& rect) {
    const UiRect* uiRect = node.GetComponent<UiRect>();
    if (!uiRect)
        return false;
    rect = parentRect ? uiRect->LocalRectIn(parentRect->Size()) : uiRect->LocalRect();
    return true;
}

// Appends the nodes at or under `node` that hold a button somewhere in their subtree; true if `node` does.
bool CollectButtonHolders(const Transform& node, std::vector<const Transform*>& holders) {
    bool holds = node.GetComponent<Button>() != nullptr;
    for (const Transform* child : node.Children())
        holds = CollectButtonHolders(*child, holders) || holds;
    if (holds)
        holders.push_back(&node);
    return holds;
}

std::size_t CountNodes(const Transform& node) {
    std::size_t count = 1;
    for (const Transform* child : node.Children())
        count += CountNodes(*child);
    return count;
}

// Front to back is the reverse of drawing order: later siblings first, a child before its parent. `point`
// is in the node's own space. Subtrees without a button (not among the sorted `holders`) are passed over.
Button* FrontmostButton(const Transform& node, const Rect* nodeRect, const glm::vec3& point,
                        const std::vector<const Transform*>& holders) {
    const TransformList& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->sceneObject().ActiveSelf() ||
            !std::binary_search(holders.begin(), holders.end(), static_cast<const Transform*>(*child),
                                std::less<const Transform*>()))
            continue;
        Rect rect;
        const Rect* childRect = RectOfNode(**child, nodeRect, rect) ? &rect : nullptr;
        if (Button* hit = FrontmostButton(**child, childRect, IntoChild(**child, point), holders))
            return hit;
    }
    if (!nodeRect)
        return nullptr;
    Button* button = node.GetComponent<Button>();
    if (!button || !button->Enabled() || !button->Interactable())
        return nullptr;
    return nodeRect->Contains(glm::vec2(point)) ? button : nullptr;
}

}  // namespace

float Canvas::ScaleFactor() const {
    return ScaleFor(App::ScreenSize());
}

float Canvas::ScaleFor(glm::ivec2 screenSize) const {
    const ScaleInputs inputs{screenSize, referenceResolution, matchWidthOrHeight};
    if (inputs == scaledFrom)
        return scale;
    scaledFrom = inputs;
    const glm::vec2 screen(inputs.screen);
    const glm::vec2 reference = referenceResolution;
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        scale = 1.0f;
        return scale;
    }
    // Blending in log space keeps the scale symmetric: a screen twice as wide and half as high scales by 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    return scale;
}

glm::vec2 Canvas::Size() const {
    const glm::ivec2 screen = App::ScreenSize();
    return glm::vec2(screen) / ScaleFor(screen);
}

UiRect& Canvas::Rectangle() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect)
        rect = &sceneObject().AddComponent<UiRect>();
    rect->drivenBy = IsRootCanvas() ? this : nullptr;
    return *rect;
}

// Every change of parent or of the components on an object moves the structure version on.
bool Canvas::IsRootCanvas() const {
    const std::uint64_t structure = Runtime::Current().StructureVersion();
    if (rootCheckedAt != structure) {
        const Transform* parent = transform().Parent();
        root = !parent || !parent->GetComponentInParent<Canvas>(true);
        rootCheckedAt = structure;
    }
    return root;
}

bool Canvas::UsesCamera() const {
    return SeeingCamera() != nullptr;
}

const Camera* Canvas::SeeingCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

void Canvas::SetPose(const glm::vec3& position, const glm::quat& rotation, float scale) {
    Transform& pose = transform();
    glm::vec3 localPosition = position;
    glm::quat localRotation = rotation;
    glm::vec3 localScale(scale);
    if (const Transform* parent = pose.Parent()) {
        localPosition = parent->InverseTransformPoint(position);
        localRotation = glm::inverse(parent->Rotation()) * rotation;
        localScale /= parent->LossyScale();
    }
    // Written only when they change, so that a still canvas does not count as a moving transform.
    if (pose.LocalPosition() != localPosition)
        pose.SetLocalPosition(localPosition);
    if (pose.LocalRotation() != localRotation)
        pose.SetLocalRotation(localRotation);
    if (pose.LocalScale() != localScale)
        pose.SetLocalScale(localScale);
}

void Canvas::Place() {
    const glm::ivec2 screen = App::ScreenSize();
    PlaceOn(screen, ScaleFor(screen));
}

void Canvas::PlaceOn(glm::ivec2 screenSize, float scale) {
    if (!IsRootCanvas())
        return;
    const glm::vec2 screen(screenSize);
    const Camera* seenBy = SeeingCamera();
    if (!seenBy) {
        SetPose({screen * 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), scale);
        return;
    }
    const Camera& camera = *seenBy;
    const glm::vec2 size = screen / scale;
    const PlaceInputs inputs{worldCamera.Id(),
                             camera.transform().Version(),
                             transform().Version(),
                             screen,
                             size,
                             planeDistance,
                             camera.FieldOfView(),
                             camera.OrthographicSize(),
                             camera.Orthographic()};
    if (inputs == placed)
        return;
    const glm::vec3 center = camera.ScreenToWorldPoint(screen.x * 0.5f, screen.y * 0.5f, planeDistance);
    const glm::vec3 bottom = camera.ScreenToWorldPoint(screen.x * 0.5f, 0.0f, planeDistance);
    const glm::vec3 top = camera.ScreenToWorldPoint(screen.x * 0.5f, screen.y, planeDistance);
    SetPose(center, camera.transform().Rotation(), glm::distance(top, bottom) / size.y);
    placed = inputs;
    // The pose just written is this canvas's own doing, not a change to follow next frame.
    placed.ownPose = transform().Version();
}

void Canvas::LayOut() {
    UiRect& rect = Rectangle();
    rect.LayOut();
    const Rect area = rect.LocalRect();
    LayOutChildren(transform(), &area);
    laidOut = CurrentInputs(App::ScreenSize());
}

Canvas::LayoutInputs Canvas::CurrentInputs(glm::ivec2 screen) const {
    Runtime& runtime = Runtime::Current();
    return {glm::vec2(screen), ScaleFor(screen), runtime.StructureVersion(),
            runtime.Service<CanvasRegistry>().LayoutVersion()};
}

// The screen is read once for the check and the placement.
void Canvas::LayOutIfChanged() {
    const glm::ivec2 screen = App::ScreenSize();
    const LayoutInputs inputs = CurrentInputs(screen);
    if (inputs == laidOut) {
        PlaceOn(screen, inputs.scale);
        return;
    }
    LayOut();
}

glm::vec3 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
    if (const Camera* camera = SeeingCamera())
        return camera->ScreenToWorldPoint(screen.x, screen.y, planeDistance);
    return {screen, transform().Position().z};
}

Button* Canvas::ButtonAt(glm::vec2 screen) {
    LayOutIfChanged();
    const Rect area = Rectangle().LocalRect();
    return FrontmostButton(transform(), &area, transform().InverseTransformPoint(ScreenToCanvasPoint(screen)),
                           ButtonHolders());
}

bool Canvas::HoldsButtons(const Transform& node) {
    const std::vector<const Transform*>& holders = ButtonHolders();
    return std::binary_search(holders.begin(), holders.end(), &node, std::less<const Transform*>());
}

// Adding or removing a button, or moving an object, moves the structure version on.
const std::vector<const Transform*>& Canvas::ButtonHolders() {
    const std::uint64_t structure = Runtime::Current().StructureVersion();
    if (holdersFoundAt != structure) {
        buttonHolders.clear();
        CollectButtonHolders(transform(), buttonHolders);
        std::sort(buttonHolders.begin(), buttonHolders.end(), std::less<const Transform*>());
        holdersFoundAt = structure;
    }
    return buttonHolders;
}

void Canvas::ReserveForObjects(std::size_t moreObjects) {
    buttonHolders.reserve(CountNodes(transform()) + moreObjects);
}

void Canvas::OnCreate() {
    presses.reserve(kTypicalPointers);
    Rectangle();
    Place();
}

void Canvas::OnEnable() {
    if (!IsRootCanvas())
        return;
    Runtime::Current().Service<CanvasRegistry>().Add(*this);
    Input::AddPointerConsumer(*this);
    listening = true;
}

void Canvas::OnDisable() {
    CancelPresses();
    if (!std::exchange(listening, false))
        return;
    Runtime::Current().Service<CanvasRegistry>().Remove(*this);
    Input::RemovePointerConsumer(*this);
}

void Canvas::OnAfterFrame() {
    if (IsRootCanvas())
        LayOutIfChanged();
}

void Canvas::CancelPresses() {
    for (Press& press : presses) {
        if (Button* button = press.button.Get())
            button->SetPressed(false);
    }
    presses.clear();
}

bool Canvas::OnPointerDown(const Finger& finger) {
    Canvas* owner = nullptr;
    Button* button = Runtime::Current().Service<CanvasRegistry>().ButtonAt(finger.ScreenPosition(), owner);
    if (!button || owner != this)
        return false;
    button->SetPressed(true);
    presses.push_back(Press{finger.Index(), button});
    return true;
}

void Canvas::OnPointerUp(const Finger& finger) {
    const auto press = std::find_if(presses.begin(), presses.end(),
                                    [&](const Press& entry) { return entry.pointer == finger.Index(); });
    if (press == presses.end())
        return;
    Button* button = press->button.Get();
    presses.erase(press);
    // A button let go of in between (disabled, made not interactable) clicks nothing.
    if (!button || !button->IsPressed())
        return;
    button->SetPressed(false);
    // A click needs the release over the same button, still in front and still interactable.
    Canvas* owner = nullptr;
    if (Runtime::Current().Service<CanvasRegistry>().ButtonAt(finger.ScreenPosition(), owner) == button)
        button->Click();
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Name("Engine::Canvas")
        .Field<&Canvas::renderMode>("renderMode")
        .Field<&Canvas::worldCamera>("worldCamera")
        .Field<&Canvas::planeDistance>("planeDistance")
        .Field<&Canvas::referenceResolution>("referenceResolution")
        .Field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
        .Field<&Canvas::sortOrder>("sortOrder");
}

}  // namespace Engine
