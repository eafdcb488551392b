/*
 * Picks a live virtual camera, blends towards it and writes the result to the real Camera. Update
 * runs the steps: ChooseLive picks, SwitchTo starts or drops a blend, the virtual cameras bring
 * their states up to date, and Show stores the view and applies it. The stored output is also
 * where the next blend starts, so SwitchTo must run before Show overwrites it. Enabled brains are
 * listed in the VirtualCameraSystem, which the static lookups read.
 */
#include "Engine/Cameras/CameraBrain.h"

#include <stdexcept>
#include <string>

#include "Engine/Animation/TransformWrite.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Cameras/VirtualCameraSystem.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

VirtualCameraSystem& System() {
    return Runtime::Current().Service<VirtualCameraSystem>();
}

// How closely a custom blend names its pair: 2 for both names, 0 for any camera to any camera.
int Specificity(const CustomBlend& custom) {
    return (custom.from.empty() ? 0 : 1) + (custom.to.empty() ? 0 : 1);
}

}  // namespace

CameraBrain* CameraBrain::FindBrainFor(const VirtualCamera& camera) {
    for (CameraBrain* brain : System().Brains()) {
        if (brain->Shows(camera))
            return brain;
    }
    return nullptr;
}

std::size_t CameraBrain::ActiveBrainCount() {
    return System().Brains().Count();
}

CameraBrain& CameraBrain::GetActiveBrain(std::size_t index) {
    const auto& brains = System().Brains();
    if (index >= brains.Count()) {
        throw std::out_of_range("Engine::CameraBrain::GetActiveBrain: index " + std::to_string(index) +
                                " with " + std::to_string(brains.Count()) +
                                " active brains; check ActiveBrainCount() first");
    }
    return *brains[index];
}

bool CameraBrain::Shows(const VirtualCamera& camera) const {
    return layers.Contains(camera.sceneObject().Layer());
}

void CameraBrain::UpdateNow() {
    Update(Runtime::Current().DeltaTime());
}

// Shows the state the live camera already has, without updating it; with no live camera or no
// state yet, the last view stays.
void CameraBrain::ClearBlend() {
    blending = false;
    blendFrom = nullptr;
    if (const VirtualCamera* current = live.Get(); current && current->HasState())
        Show(current->OutputState());
}

void CameraBrain::Update(float deltaTime) {
    const std::uint64_t frame = Runtime::Current().FrameCount();
    // A second update in one frame must not add its time to the blend again. updatedOnce is needed
    // because updatedFrame starts at 0, which would otherwise pass for a frame already updated.
    const bool sameFrame = updatedOnce && frame == updatedFrame;
    updatedOnce = true;
    updatedFrame = frame;

    VirtualCamera* next = ChooseLive();
    const bool switched = next != live.Get();
    if (switched)
        SwitchTo(next);
    if (!next)
        return;

    next->UpdateState(deltaTime);
    CameraState view = next->OutputState();
    if (blending) {
        // The update that starts a blend adds no time, so the blend opens on the old view.
        if (!switched && !sameFrame)
            blendElapsed += deltaTime;
        // While the old camera stays active the blend follows its movement; once it is gone or
        // disabled, fromView keeps its last state.
        if (VirtualCamera* from = blendFrom.Get(); from && from->IsActiveAndEnabled()) {
            from->UpdateState(deltaTime);
            fromView = from->OutputState();
        }
        // With a duration of 2 s and frames of 0.5 s the fractions are 0, 0.25, 0.5 and 0.75, and
        // the fifth update ends the blend. SwitchTo starts no blend of 0 s or less, so the
        // division below has a positive divisor.
        if (blendElapsed >= activeBlend.duration) {
            blending = false;
            blendFrom = nullptr;
        } else {
            view = CameraState::Lerp(fromView, view, activeBlend.Weight(blendElapsed / activeBlend.duration));
        }
    }
    Show(view);
}

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : System().Cameras()) {
        if (!Shows(*camera))
            continue;
        // When priority and stamp are both equal, the camera met first stays.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationStamp() > best->ActivationStamp())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    VirtualCamera* previous = live.Get();
    live = next;
    const bool wasBlending = blending;
    blending = false;
    blendFrom = nullptr;
    // The first live camera has no earlier view to blend from, so it is cut to. hasOutput stays
    // set when no camera is live, so one that appears after such a gap can blend from the last
    // view shown.
    if (!next || !hasOutput)
        return;
    const BlendDefinition& blend = BlendBetween(previous, *next);
    if (blend.IsCut())
        return;
    // Copied, because BlendBetween returns a reference into the brain's settings: changing those
    // later leaves a running blend as it began.
    activeBlend = blend;
    blendElapsed = 0.0f;
    blending = true;
    fromView = output;
    // Interrupting a blend: the mixed view is frozen where it stood, rather than jumping to either end.
    if (!wasBlending)
        blendFrom = previous;
}

const BlendDefinition& CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const {
    static const std::string none;
    const std::string& fromName = from ? from->sceneObject().Name() : none;
    const std::string& toName = to.sceneObject().Name();
    const CustomBlend* best = nullptr;
    for (const CustomBlend& custom : customBlends) {
        // Strictly greater, so of equally specific matches the first in the list wins.
        if (custom.Matches(fromName, toName) && (!best || Specificity(custom) > Specificity(*best)))
            best = &custom;
    }
    return best ? best->blend : defaultBlend;
}

void CameraBrain::Show(const CameraState& view) {
    output = view;
    hasOutput = true;
    Camera* camera = target.Get();
    // The search is repeated on each call until it succeeds, so a Camera added later is still
    // picked up.
    if (!camera) {
        camera = GetComponent<Camera>();
        target = camera;
    }
    if (!camera)
        return;
    // A held view is the pose the camera already has: written again it would mark the camera moved, and
    // everything that follows it would look again every frame.
    Transform& pose = camera->transform();
    // Views are in world space, which equals local space only for a transform without a parent.
    if (pose.Parent()) {
        pose.SetPositionAndRotation(view.position, view.rotation);
    } else {
        TransformWrite::LocalPosition(pose, view.position);
        TransformWrite::LocalRotation(pose, view.rotation);
    }
    // Field of view and orthographic size are both written, and the camera uses the one its
    // projection needs; its orthographic flag is left alone.
    camera->SetFieldOfView(view.lens.fieldOfView);
    camera->SetNearClipPlane(view.lens.nearClipPlane);
    camera->SetFarClipPlane(view.lens.farClipPlane);
    camera->SetOrthographicSize(view.lens.orthographicSize);
}

void CameraBrain::OnEnable() {
    System().Add(*this);
}

void CameraBrain::OnDisable() {
    System().Remove(*this);
}

void CameraBrain::ReserveCopies(std::size_t count) {
    Runtime::Current().Service<VirtualCameraSystem>().ReserveBrains(count);
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
    type.Name("Engine::CameraBrain")
        .Field<&CameraBrain::defaultBlend>("defaultBlend")
        .Field<&CameraBrain::customBlends>("customBlends")
        .Field<&CameraBrain::layers>("layers");
}

}  // namespace Engine
