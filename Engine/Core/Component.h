#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Runtime;

// Identifies a routine started by a component, for StopRoutine. Empty when the routine ended at once.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Behaviour attached to a scene object. The Runtime calls the lifecycle hooks:
// OnCreate once when its object is first active; OnEnable/OnDisable as it becomes enabled and active or
// stops being so; OnStart once before its first OnFrame; OnFrame, OnAfterFrame and OnPhysicsStep in the
// frame loop; OnDestroy when destroyed (if OnCreate ran); OnPause and OnQuit for application notifications.
// An exception escaping a hook is logged and the frame goes on.
class Component : public Object {
public:
    Component() = default;

    SceneObject& sceneObject() const;
    Transform& transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Runs the routine's first step at once. The routine belongs to this component's scene object: it
    // stops when the object is deactivated or destroyed, or this component is destroyed.
    // Throws std::logic_error when the scene object is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The frame loop visits only components that override these three; do not call the base versions.
    virtual void OnFrame() { DropHook(Hook::Frame); }
    virtual void OnAfterFrame() { DropHook(Hook::AfterFrame); }
    virtual void OnPhysicsStep() { DropHook(Hook::PhysicsStep); }
    virtual void OnDestroy() {}
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}

    // From now on the Runtime calls no hook of this component, not even OnDisable or OnDestroy: for a
    // component whose object is already scheduled for destruction and which must do nothing more (a
    // singleton's second copy).
    void EndHooks();

private:
    friend class Runtime;
    friend class SceneObject;
    friend class HookList;

    enum class Hook : std::uint8_t { Frame, AfterFrame, PhysicsStep, Count };
    static constexpr std::uint8_t HookBit(Hook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }

    // Called by the base hooks: a component that keeps them is never visited for them again.
    void DropHook(Hook hook);

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool live = false;  // between OnEnable and OnDisable
    bool started = false;
    bool startQueued = false;
    bool destroyQueued = false;
    bool awakenQueued = false;
    bool hooksEnded = false;
    std::uint8_t unusedHooks = 0;
    std::uint32_t typeNumber = 0;  // its exact class's ComponentType number
    std::int32_t hookSlots[static_cast<int>(Hook::Count)] = {-1, -1, -1};
};

}  // namespace Engine

#include "Engine/Core/SceneObject.h"

namespace Engine {

template <class T>
T* SceneObject::Match(Component* component) {
    return ComponentType::Cast<T>(component, component->typeNumber);
}

template <class T>
T* Component::GetComponent() const {
    return sceneObject().GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return sceneObject().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneObject().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return sceneObject().GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return sceneObject().GetComponentsInParent<T>(includeInactive);
}

}  // namespace Engine
