/*
 * Links a component to its scene object and to the Runtime that runs its hooks and routines. Calls
 * that need an owner go through sceneObject(), which throws when there is none. Calls that drop
 * hooks or stop routines use TryCurrent and skip the Runtime's part when there is none.
 */
#include "Engine/Core/Component.h"

#include <stdexcept>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

SceneObject& Component::sceneObject() const {
    if (!owner)
        throw MissingReference(
            "Component::sceneObject: the component is not attached to a scene object; make "
            "components with SceneObject::AddComponent, not on their own");
    return *owner;
}

Transform& Component::transform() const {
    return sceneObject().transform();
}

void Component::SetEnabled(bool value) {
    // Setting the same value again does not notify the Runtime.
    if (enabled == value)
        return;
    // Changed before the call below so that the Runtime sees the new value. A component without an
    // owner just keeps the flag.
    enabled = value;
    if (owner && IsAlive())
        Runtime::Current().EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // A component without an owner gives false here instead of throwing.
    return enabled && owner && owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    SceneObject& object = sceneObject();
    if (!object.ActiveInHierarchy()) {
        throw std::logic_error(
            "Component::StartRoutine: scene object '" + object.Name() +
            "' is inactive; routines start only on active objects: activate it first, or start "
            "the routine from a component on an active object");
    }
    Runtime& runtime = Runtime::Current();
    // The routine is registered under this component, which is how StopAllRoutines finds it, with
    // the current game time and frame as its start.
    return runtime.Routines().Start(*this, std::move(routine), runtime.GameTime(), runtime.FrameCount());
}

void Component::DropHook(Hook hook) {
    unusedHooks |= HookBit(hook);
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->HookListOf(hook).Remove(*this);
}

void Component::EndHooks() {
    if (hooksEnded)
        return;
    // Set before the Runtime is told, so a repeated or nested call returns early and HooksEnded
    // runs at most once.
    hooksEnded = true;
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->HooksEnded(*this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Routines().StopAllStartedBy(*this);
}

}  // namespace Engine
