/*
 * Switches of view go through BlendTo, which sets the active flag of the listed cameras; CutTo
 * adds the steps that suppress the blend. Requests by name are resolved by GetCamera first, and
 * StartTransition picks blend or cut from the event. They share the cameras list, which is filled
 * at creation and may change even while it is being walked.
 */
#include "Velnor/Base/Components/CameraSystem.h"

#include <algorithm>

#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Velnor::Base {

void CameraSystem::OnCreate() {
    cameras.Clear();
    for (Engine::Transform* child : transform().Children()) {
        if (auto* camera = child->sceneObject().GetComponent<Engine::VirtualCamera>())
            cameras.Add(camera);
    }
    // With no child cameras there is nothing to cut to, and the list waits for RegisterCamera.
    if (!cameras.Empty())
        CutTo(cameras[0].Get());
}

void CameraSystem::BlendTo(Engine::VirtualCamera* camera) {
    if (!camera)
        return;
    // Activation runs hooks, which may register or unregister cameras.
    cameras.Walk([camera](const Engine::Ref<Engine::VirtualCamera>& listed) {
        // With A, B and C listed and B the target, A goes inactive, B active, then C inactive.
        // Entries whose camera was destroyed are skipped.
        if (Engine::VirtualCamera* each = listed.Get())
            each->sceneObject().SetActive(each == camera);
    });
}

void CameraSystem::BlendTo(const std::string& cameraName) {
    // An unknown name comes back as nullptr, which BlendTo ignores, so the view stays as it was.
    BlendTo(GetCamera(cameraName));
}

void CameraSystem::CutTo(Engine::VirtualCamera* camera) {
    if (!camera) {
        throw Engine::MissingReference("CameraSystem::CutTo on \"" + sceneObject().Name() +
                                       "\": the camera is none; pass a virtual camera, or cut by name");
    }
    BlendTo(camera);
    Engine::SceneObject& object = camera->sceneObject();
    // BlendTo may find the object active already, and setting it active again would change
    // nothing; passing through inactive forces a fresh activation.
    object.SetActive(false);
    object.SetActive(true);
    if (Engine::CameraBrain* brain = Engine::CameraBrain::FindBrainFor(*camera)) {
        // The update comes first because it is what lets the brain notice the new camera and start
        // a blend; clearing before it would leave that blend running.
        brain->UpdateNow();
        brain->ClearBlend();
    }
    camera->SetPreviousStateValid(false);
}

void CameraSystem::CutTo(const std::string& cameraName) {
    // Checked here because the pointer overload throws for null, while an unknown name only logs a
    // warning.
    if (Engine::VirtualCamera* camera = GetCamera(cameraName))
        CutTo(camera);
}

void CameraSystem::StartTransition(const Events::CameraTransitionEvent& eventData) {
    if (eventData.transition == Events::CameraTransitionEvent::Transition::Blend) {
        BlendTo(GetCamera(eventData.camera));
    } else {
        CutTo(eventData.camera);
    }
}

void CameraSystem::RegisterCamera(Engine::VirtualCamera* camera) {
    cameras.Add(camera);
}

void CameraSystem::UnRegisterCamera(Engine::VirtualCamera* camera) {
    const std::size_t found = cameras.IndexWhere(
        [camera](const Engine::Ref<Engine::VirtualCamera>& listed) { return listed.Get() == camera; });
    // An index at or past SlotCount means no match, so unregistering an unlisted camera does
    // nothing.
    if (found < cameras.SlotCount())
        cameras.RemoveAt(found);
}

Engine::VirtualCamera* CameraSystem::GetCamera(const std::string& cameraName) const {
    for (const Engine::Ref<Engine::VirtualCamera>& listed : cameras) {
        Engine::VirtualCamera* camera = listed.Get();
        if (camera && camera->sceneObject().Name() == cameraName)
            return camera;
    }
    Engine::Log::Warning("No camera with the name " + cameraName);
    return nullptr;
}

std::string CameraSystem::GetCurrentCameraName() const {
    if (Engine::CameraBrain::ActiveBrainCount() == 0)
        return {};
    const Engine::VirtualCamera* live = Engine::CameraBrain::GetActiveBrain(0).LiveCamera();
    return live ? live->sceneObject().Name() : std::string();
}

void CameraSystem::Describe(Engine::TypeBuilder<CameraSystem>& type) {
    using ByName = void (CameraSystem::*)(const std::string&);
    // The cast selects the overload that takes a name; the address of an overloaded method is
    // ambiguous without it.
    type.Method<static_cast<ByName>(&CameraSystem::BlendTo)>("BlendTo")
        .Method<static_cast<ByName>(&CameraSystem::CutTo)>("CutTo");
}

}  // namespace Velnor::Base
