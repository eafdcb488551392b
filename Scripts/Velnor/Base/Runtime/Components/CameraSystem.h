#pragma once
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/WalkedList.h"
#include "Velnor/Base/Events/CameraTransitionEvent.h"

namespace Engine {
template <class T>
class TypeBuilder;
class VirtualCamera;
}  // namespace Engine

namespace Velnor::Base {

// Owns a set of virtual cameras and decides which one the player sees, by activation alone: it leaves one
// registered camera's scene object active and lets the brain show it. A blend lets the brain move to the
// new view with its own settings; a cut shows the new view at once, with no blend and no damping carried
// over. Cameras are found by their scene object's name. When created it registers the virtual cameras of
// its direct children, in sibling order, and cuts to the first. It does not listen to the bus itself: a
// CameraEventRelay forwards the camera events to it. Main thread only.
class CameraSystem : public Engine::Component {
public:
    // None: nothing changes. Otherwise every registered camera but this one is deactivated and this one
    // activated; an unregistered target is left as it was.
    void BlendTo(Engine::VirtualCamera* camera);
    void BlendTo(const std::string& cameraName);
    // BlendTo, then the camera's object off and on again (so even an unregistered camera ends active), the
    // brain that would show it updated now with its blend cleared, and the camera's previous state
    // dropped. Throws Engine::MissingReference for none.
    void CutTo(Engine::VirtualCamera* camera);
    // Only when the name is found.
    void CutTo(const std::string& cameraName);
    // Blend for Transition::Blend, a cut by name for any other value.
    void StartTransition(const Events::CameraTransitionEvent& eventData);

    // Appends without any check: a camera registered twice is listed twice.
    void RegisterCamera(Engine::VirtualCamera* camera);
    // Removes the first entry of the camera, if any.
    void UnRegisterCamera(Engine::VirtualCamera* camera);

    // The first registered camera whose scene object has exactly this name; otherwise logs the warning
    // "No camera with the name <name>" and returns nullptr.
    Engine::VirtualCamera* GetCamera(const std::string& cameraName) const;
    // The name of the live camera of the first active brain; "" when it has none or no brain is active.
    std::string GetCurrentCameraName() const;

    // In registration order. A destroyed camera still listed reads as none and takes no part.
    // In recycled storage, as camera systems come and go with levels.
    using CameraList = Engine::WalkedList<Engine::Ref<Engine::VirtualCamera>, Engine::WalkAdditions::NextWalk,
                                          Engine::NoPositionTracker,
                                          Engine::RecycledAllocator<Engine::Ref<Engine::VirtualCamera>>>;
    const CameraList& Cameras() const { return cameras; }

    static void Describe(Engine::TypeBuilder<CameraSystem>& type);

protected:
    void OnCreate() override;

private:
    CameraList cameras;
};

}  // namespace Velnor::Base
