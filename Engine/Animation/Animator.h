#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Plays an AnimatorController on its scene object: keeps the parameter values, runs the state machine and
// writes the clips' curves to the object and its descendants. The animation phase of every frame steps
// each enabled animator once (AnimatorSystem); nothing depends on a window.
//
// Per step: the playing states advance, clip events they pass are called, a finished blend completes,
// then at most one transition is taken (any-state transitions first, then the current state's, each in
// authored order), and the curves are written. A blend is not interrupted; triggers set meanwhile stay set
// and are considered from the destination state. Deactivating the object resets the animator: the next
// activation starts in the entry state with the parameters' defaults.
//
// A parameter name or id the controller does not have, or one of another type, logs one warning and
// changes nothing (getters return false / 0).
class Animator : public Component {
public:
    // The stable id of a parameter name: 32-bit FNV-1a of its bytes, the same in every run.
    static constexpr std::int32_t ParameterId(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

    const Ref<AnimatorController>& Controller() const { return controller; }
    // Starts over in the new controller's entry state with its defaults.
    void SetController(Ref<AnimatorController> value);

    // The string forms are also callable from content (timelines, buttons).
    void SetTrigger(const std::string& name);
    void SetTrigger(std::int32_t id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(std::int32_t id);
    void SetBool(const std::string& name, bool value);
    void SetBool(std::int32_t id, bool value);
    void SetInteger(const std::string& name, std::int32_t value);
    void SetInteger(std::int32_t id, std::int32_t value);
    void SetFloat(const std::string& name, float value);
    void SetFloat(std::int32_t id, float value);

    bool GetTrigger(const std::string& name) const;
    bool GetTrigger(std::int32_t id) const;
    bool GetBool(const std::string& name) const;
    bool GetBool(std::int32_t id) const;
    std::int32_t GetInteger(const std::string& name) const;
    std::int32_t GetInteger(std::int32_t id) const;
    float GetFloat(const std::string& name) const;
    float GetFloat(std::int32_t id) const;

    // The state playing, or the source state while a blend runs; "" before the first step or without
    // states.
    const std::string& CurrentStateName() const;
    // Seconds of the current state divided by its clip's duration (1 s for a state without one); grows
    // past 1 as the state keeps playing, or loops.
    float NormalizedTime() const;
    bool IsInTransition() const { return transitioning; }
    // The destination of the running blend, or "".
    const std::string& NextStateName() const;

    // Multiplies every state's pace.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Finds the animated objects and components again, after the hierarchy below the animator changed.
    void Rebind() { targetsStale = true; }

    // One evaluation, as the animation phase runs it; for driving an animator by hand.
    void Step(float deltaTime);

    static void Describe(TypeBuilder<Animator>& type);
    // Room in the animation phase's list for `count` more animators, as a template holding them loads.
    static void ReserveCopies(std::size_t count);
    // Adds the object memory an animator playing `source` binds: its parameter values and targets.
    static void CountBindingMemory(const AnimatorController& source, ObjectMemory::BlockCounts& counts);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Value {
        bool flag = false;  // triggers and bools
        std::int32_t integer = 0;
        float number = 0.0f;
    };
    struct Playing {
        std::int32_t state = -1;
        float time = 0.0f;              // seconds into the state, its speed applied
        float previousTime = 0.0f;      // before the last advance
        bool entered = true;            // not yet advanced since it was entered
        bool firstAdvance = false;      // the last advance was the first since it was entered
        bool startEventsFired = false;  // events at the entry time have been called
    };
    struct Target {
        Ref<Object> object;
        const AnimatedProperty* property = nullptr;  // the binding's, kept here for the write
        std::uint8_t every = 0;                      // a bit for each of the property's channels
        float sampled[4];
        float blended[4];
        float start[4];    // values when the running blend began
        float written[4];  // values of the last write
        float stored[4];   // the property's stored form right after it
        bool hasWritten = false;
        std::uint8_t sampledMask = 0;
        std::uint8_t blendedMask = 0;
        std::uint8_t heldMask = 0;  // the channels the held clip gives it
    };
    enum class Access { Set, Get };

    bool BindController();
    bool Prepare();
    const AnimatorController* Live() const;
    bool StillPlaying() const;
    // StillPlaying, for a step that Prepare let through and that has called `callsBefore` events so far.
    bool StillPlayingSince(std::uint32_t callsBefore) const;
    void Bind(AnimatorController& source);
    void ResolveTargets();
    void ResetPlayback();
    void ResetValues();
    void Enter(Playing& playing, std::int32_t state, float normalizedOffset);
    void Advance(Playing& playing, float deltaTime);
    float Duration(const Playing& playing) const;
    float Normalized(const Playing& playing, float time) const;
    float ClipTime(const Playing& playing) const;
    bool ConditionsHold(const AnimatorController::CompiledTransition& transition) const;
    bool ExitTimeReached(const AnimatorController::CompiledTransition& transition) const;
    const AnimatorController::CompiledTransition* ChooseTransition() const;
    // Takes the transition the current state is to take now, if any.
    void Leave();
    void Take(const AnimatorController::CompiledTransition& transition);
    void FireEvents(Playing& playing);
    void FireStartEvents(Playing& playing);
    // False once a call stopped this animator (disabled, destroyed, another controller).
    bool FireRange(const AnimationClip& clip, float from, float to, bool includeFrom);
    void Fire(const AnimationClip& clip, const AnimationEvent& event);
    void Sample(const Playing& playing, bool intoBlended);
    // Remembers the clip just sampled into the samples, at which clip time, and the channels it gives.
    void Hold(std::int32_t clip, float time, const AnimatorController::CurveChannel* channels,
              const AnimatorController::CurveChannel* end);
    void Write();
    // The channels this frame gives the target, where some are blended or left alone: sampled, blended, or
    // the present value where neither.
    const float* Mix(Target& target, std::uint8_t sampled, std::uint8_t blended, float weight, Object& object,
                     float* channels) const;

    // The parameter's index for access of `type`, or -1 after logging why there is none.
    std::int32_t Find(const std::string* name, std::int32_t id, AnimatorParameterType type) const;
    Value* Writable(const std::string* name, std::int32_t id, AnimatorParameterType type);
    Value Read(const std::string* name, std::int32_t id, AnimatorParameterType type) const;
    std::string Label(const std::string* name, std::int32_t id) const;
    std::string Where() const;

    Ref<AnimatorController> controller;  // authored
    float speed = 1.0f;                  // authored

    AnimatorController* bound = nullptr;
    ObjectId boundId;
    std::uint32_t boundVersion = 0;
    // In recycled storage, so that an animator built again with its object binds without the heap.
    RecycledVector<Value> values;
    RecycledVector<Target> targets;
    // Bumped whenever a parameter may have changed. Without exit times, whether a state can leave depends
    // only on the parameters: a state that found no transition at one count finds none again.
    std::uint32_t valuesChanges = 0;
    std::uint32_t eventCalls = 0;  // clip events called, which may stop this animator
    std::int32_t stayedState = -1;
    std::uint32_t stayedChanges = 0;
    bool targetsStale = true;
    // The clip whose values the targets' samples hold, or -1, and the clip time they were taken at.
    std::int32_t heldClip = -1;
    float heldTime = 0.0f;
    Playing current;
    Playing next;
    bool transitioning = false;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    std::int32_t systemSlot = -1;
};

}  // namespace Engine
