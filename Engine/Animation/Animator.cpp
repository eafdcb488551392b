/*
 * Plays an AnimatorController on a scene object. Each Step advances the playing state, fires the
 * clip events that time has passed, ends or starts a transition, samples curves into one target
 * per binding and writes the targets to their properties. Prepare has to come first, since it
 * binds the controller, resolves the targets and enters the entry state. The records current and
 * next hold the two sides of a blend. Clip events run outside code that can disable this animator
 * or change its controller, so playback is checked again after them before bound data is used.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <typeindex>

#include "Engine/Animation/AnimatedProperties.h"
#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Animation/AnimatorSystem.h"
#include "Engine/Animation/LoopTime.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SameBits.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace {

// The method's declared parameter kind picks the field, so an event may fill in several arguments
// and the others are ignored.
CallArgument ArgumentFor(const AnimationEvent& event, ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return std::monostate{};
        case ArgumentKind::Bool:
            return event.boolArgument;
        case ArgumentKind::Int:
            return event.intArgument;
        case ArgumentKind::Float:
            return event.floatArgument;
        case ArgumentKind::String:
            return event.stringArgument;
    }
    return std::monostate{};
}

// Calls the method on one receiver when its class has it; true when it did.
bool CallIfPresent(Object& receiver, const std::type_info& type, const AnimationEvent& event) {
    const TypeInfo* info = TypeRegistry::Find(std::type_index(type));
    if (!info)
        return false;
    const TypeInfo* owner = nullptr;
    // FindMethod also reports the type that owns the method; its fromObject turns the receiver
    // into the form that call expects, so a type without one cannot be called.
    const MethodInfo* method = info->FindMethod(event.method, &owner);
    if (!method || !owner->fromObject)
        return false;
    // An exception from the method is logged and goes no further, so the frame carries on. It
    // still counts as a call, which keeps Fire from warning that nothing has the method.
    try {
        method->call(owner->fromObject(receiver), ArgumentFor(event, method->argument));
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    return true;
}

}  // namespace

// Forgetting the binding makes the next BindController bind afresh even when the same controller
// is set again, which also puts the parameters back to their defaults.
void Animator::SetController(Ref<AnimatorController> value) {
    controller = value;
    bound = nullptr;
    boundId = {};
    ResetPlayback();
}

// The setters all go through Writable, which gives null after a warning for an unknown name or a
// wrong type. A trigger stays set until Take consumes it, ResetTrigger clears it or the values are
// reset.
void Animator::SetTrigger(const std::string& name) {
    if (Value* value = Writable(&name, 0, AnimatorParameterType::Trigger))
        value->flag = true;
}
// The id is the one ParameterId gives for the name. Passing null for the name tells Find to search
// by id.
void Animator::SetTrigger(std::int32_t id) {
    if (Value* value = Writable(nullptr, id, AnimatorParameterType::Trigger))
        value->flag = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* value = Writable(&name, 0, AnimatorParameterType::Trigger))
        value->flag = false;
}
void Animator::ResetTrigger(std::int32_t id) {
    if (Value* value = Writable(nullptr, id, AnimatorParameterType::Trigger))
        value->flag = false;
}
void Animator::SetBool(const std::string& name, bool flag) {
    if (Value* value = Writable(&name, 0, AnimatorParameterType::Bool))
        value->flag = flag;
}
void Animator::SetBool(std::int32_t id, bool flag) {
    if (Value* value = Writable(nullptr, id, AnimatorParameterType::Bool))
        value->flag = flag;
}
void Animator::SetInteger(const std::string& name, std::int32_t integer) {
    if (Value* value = Writable(&name, 0, AnimatorParameterType::Int))
        value->integer = integer;
}
void Animator::SetInteger(std::int32_t id, std::int32_t integer) {
    if (Value* value = Writable(nullptr, id, AnimatorParameterType::Int))
        value->integer = integer;
}
void Animator::SetFloat(const std::string& name, float number) {
    if (Value* value = Writable(&name, 0, AnimatorParameterType::Float))
        value->number = number;
}
void Animator::SetFloat(std::int32_t id, float number) {
    if (Value* value = Writable(nullptr, id, AnimatorParameterType::Float))
        value->number = number;
}

// The getters go through Read, which falls back to a default Value when the parameter is not found
// or has another type.
bool Animator::GetTrigger(const std::string& name) const {
    return Read(&name, 0, AnimatorParameterType::Trigger).flag;
}
bool Animator::GetTrigger(std::int32_t id) const {
    return Read(nullptr, id, AnimatorParameterType::Trigger).flag;
}
bool Animator::GetBool(const std::string& name) const {
    return Read(&name, 0, AnimatorParameterType::Bool).flag;
}
bool Animator::GetBool(std::int32_t id) const {
    return Read(nullptr, id, AnimatorParameterType::Bool).flag;
}
std::int32_t Animator::GetInteger(const std::string& name) const {
    return Read(&name, 0, AnimatorParameterType::Int).integer;
}
std::int32_t Animator::GetInteger(std::int32_t id) const {
    return Read(nullptr, id, AnimatorParameterType::Int).integer;
}
float Animator::GetFloat(const std::string& name) const {
    return Read(&name, 0, AnimatorParameterType::Float).number;
}
float Animator::GetFloat(std::int32_t id) const {
    return Read(nullptr, id, AnimatorParameterType::Float).number;
}

// Returns a reference, so a static empty string stands in when nothing plays. During a blend this
// is still the state being left.
const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    const AnimatorController* source = Live();
    return source && current.state >= 0 ? source->states[static_cast<std::size_t>(current.state)].name : none;
}

const std::string& Animator::NextStateName() const {
    static const std::string none;
    const AnimatorController* source = Live();
    return source && transitioning ? source->states[static_cast<std::size_t>(next.state)].name : none;
}

// The time is not wrapped, so it grows past 1: a 2 second clip at 3 seconds gives 1.5.
float Animator::NormalizedTime() const {
    return Live() && current.state >= 0 ? Normalized(current, current.time) : 0.0f;
}

void Animator::OnEnable() {
    Runtime& runtime = Runtime::Current();
    AnimatorSystem& system = runtime.Service<AnimatorSystem>();
    runtime.AddSystem(FramePhase::Animation, system);
    system.Add(*this);
    // Objects below this one may have come, gone or been renamed while it was disabled, so the
    // next Prepare looks the targets up again.
    targetsStale = true;
}

// The binding itself stays, but playback and parameters are reset, so an animator enabled again
// begins at the entry state with default values.
void Animator::OnDisable() {
    Runtime::Current().Service<AnimatorSystem>().Remove(*this);
    ResetPlayback();
    ResetValues();
}

// Gives the controller only while the indices taken from it at bind time still fit. The id tells
// apart another object at the same address, and the version tells apart another compilation of the
// same object.
const AnimatorController* Animator::Live() const {
    const AnimatorController* source = controller.Get();
    if (!source || source != bound || source->Id() != boundId || !source->IsCompiled() ||
        source->Version() != boundVersion)
        return nullptr;
    return source;
}

bool Animator::StillPlaying() const {
    return IsAlive() && IsActiveAndEnabled() && Live() && current.state >= 0;
}

bool Animator::StillPlayingSince(std::uint32_t callsBefore) const {
    // Prepare left the controller live and a state playing; only a clip event's call can have changed that.
    return eventCalls == callsBefore ? IsAlive() && IsActiveAndEnabled() : StillPlaying();
}

bool Animator::BindController() {
    AnimatorController* source = controller.Get();
    if (!source)
        return false;
    if (!source->IsCompiled()) {
        // A controller with a recorded problem is left alone, so it is neither compiled nor
        // reported again on each frame.
        if (!source->Problem().empty())
            return false;
        try {
            source->Compile();
        } catch (const std::invalid_argument& error) {
            Log::Error(Where() + ": " + error.what());
            return false;
        }
    }
    // Bind resets parameters and playback, so it must run only when the controller really differs
    // from the bound one.
    if (source != bound || source->Id() != boundId || source->Version() != boundVersion)
        Bind(*source);
    return true;
}

// The order matters: ResolveTargets and Enter both read tables of the bound controller. False
// means there is nothing to play, be it for want of a usable controller or of an entry state.
bool Animator::Prepare() {
    if (!BindController())
        return false;
    if (targetsStale)
        ResolveTargets();
    if (current.state < 0 && bound->entry >= 0)
        Enter(current, bound->entry, 0.0f);
    return current.state >= 0;
}

// The three bound fields are set first because ResetValues reaches the controller through Live,
// which compares them. The values are sized before it too, since it fills them by index.
void Animator::Bind(AnimatorController& source) {
    bound = &source;
    boundId = source.Id();
    boundVersion = source.Version();
    values.assign(source.parameters.size(), Value{});
    ResetValues();
    targets.assign(source.bindings.size(), Target{});
    targetsStale = true;
    ResetPlayback();
}

void Animator::ResolveTargets() {
    // Cleared before the search, so a missing object or component is reported once per resolve and
    // not on each frame. It is not looked for again until the targets are next marked stale.
    targetsStale = false;
    // The held samples lived in the targets that are rebuilt below, so the next Sample has to
    // evaluate all curves again.
    heldClip = -1;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const AnimatorController::Binding& binding = bound->bindings[i];
        targets[i] = Target{};
        targets[i].property = binding.property;
        // One bit for each channel the property has: three channels give (1 << 3) - 1 = 7.
        targets[i].every = static_cast<std::uint8_t>((1u << binding.property->channels.size()) - 1u);
        SceneObject* object = &sceneObject();
        // An empty path means the animator's own object; other paths are searched from its
        // transform.
        if (!binding.path.empty()) {
            Transform* found = transform().Find(binding.path);
            object = found ? &found->sceneObject() : nullptr;
        }
        if (!object) {
            Log::Warning(Where() + ": no object at \"" + binding.path + "\" to animate");
            continue;
        }
        Object* target = binding.property->bind(*object);
        if (!target) {
            Log::Warning(Where() + ": \"" + object->Name() + "\" has nothing with the property \"" +
                         binding.property->name + "\"");
            continue;
        }
        // Kept as a Ref that Take and Write ask again on each use, skipping the target when it
        // gives null.
        targets[i].object = Ref<Object>(target);
    }
}

void Animator::ResetPlayback() {
    heldClip = -1;
    current = Playing{};
    next = Playing{};
    transitioning = false;
    blendElapsed = 0.0f;
    blendDuration = 0.0f;
}

void Animator::ResetValues() {
    // Counted even when no values can be reset. Leave remembers a state by its index, and after a
    // rebind the same index could otherwise match and have its transitions skipped.
    ++valuesChanges;
    const AnimatorController* source = Live();
    if (!source)
        return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const AnimatorParameter& parameter = source->parameters[i];
        // The flag takes its default only for a Bool, so a trigger starts unset whatever
        // defaultBool says.
        values[i] = Value{parameter.type == AnimatorParameterType::Bool && parameter.defaultBool,
                          parameter.defaultInt, parameter.defaultFloat};
    }
}

// The state is set before the call to Duration, which looks it up. An offset of 0.25 into a 2
// second clip starts at 0.5 seconds; equal times mean that nothing has been passed yet.
void Animator::Enter(Playing& playing, std::int32_t state, float normalizedOffset) {
    playing = Playing{};
    playing.state = state;
    const float duration = Duration(playing);
    playing.time = normalizedOffset * (duration > 0.0f ? duration : 1.0f);
    playing.previousTime = playing.time;
}

// Keeps the old time so that events and exit times can be tested over the span just passed. The
// flag firstAdvance holds for the first advance after Enter, which ExitTimeReached needs.
void Animator::Advance(Playing& playing, float deltaTime) {
    playing.previousTime = playing.time;
    playing.time += deltaTime * bound->compiledStates[static_cast<std::size_t>(playing.state)].speed;
    playing.firstAdvance = playing.entered;
    playing.entered = false;
}

float Animator::Duration(const Playing& playing) const {
    const std::int32_t clip = bound->compiledStates[static_cast<std::size_t>(playing.state)].clip;
    return clip >= 0 ? bound->compiledClips[static_cast<std::size_t>(clip)].duration : 0.0f;
}

// A state without a clip, or with one of no length, counts as one second long: 0.4 seconds gives
// 0.4. This also avoids dividing by zero.
float Animator::Normalized(const Playing& playing, float time) const {
    const float duration = Duration(playing);
    return time / (duration > 0.0f ? duration : 1.0f);
}

// A clip that does not loop is held at its ends. A looping one wraps: at 5 seconds a 2 second clip
// gives 1, and a remainder of -0.5 becomes 1.5.
float Animator::ClipTime(const Playing& playing) const {
    const float duration = Duration(playing);
    if (duration <= 0.0f)
        return 0.0f;
    if (!bound->compiledStates[static_cast<std::size_t>(playing.state)].loop)
        return std::clamp(playing.time, 0.0f, duration);
    const float wrapped = LoopTime::Remainder(playing.time, duration);
    return wrapped < 0.0f ? wrapped + duration : wrapped;
}

void Animator::Step(float deltaTime) {
    if (!Prepare())
        return;
    const float scaled = deltaTime * speed;
    Advance(current, scaled);
    if (transitioning) {
        Advance(next, scaled);
        // The blend follows the animator's speed but not the speed of either state, which Advance
        // applies to the states' own times.
        blendElapsed += scaled;
    }

    // Events come before the choice of a transition, so a parameter set by an event's method can
    // already cause a transition in this step.
    const std::uint32_t callsBefore = eventCalls;
    FireEvents(current);
    if (transitioning && StillPlayingSince(callsBefore))
        FireEvents(next);
    if (!StillPlayingSince(callsBefore))
        return;

    // The destination takes over with its time and event marks intact. A further transition out of
    // it may then begin in this same step.
    if (transitioning && blendElapsed >= blendDuration) {
        current = next;
        transitioning = false;
    }
    // No transition is looked for while a blend runs, so a blend goes to its end unless playback
    // is reset.
    if (!transitioning) {
        const std::uint32_t callsBefore = eventCalls;
        Leave();
        // Only a clip event's call can have stopped this animator since the last look.
        if (eventCalls != callsBefore && !StillPlaying())
            return;
    }

    // The source side goes to the sampled arrays and the destination side to the blended ones;
    // Write then consumes both and clears their masks.
    Sample(current, false);
    if (transitioning)
        Sample(next, true);
    Write();
}

// All conditions must hold. With none the answer is true, which leaves the decision to the exit
// time. A transition's conditions lie in one run, from firstCondition on.
bool Animator::ConditionsHold(const AnimatorController::CompiledTransition& transition) const {
    for (std::uint32_t i = 0; i < transition.conditionCount; ++i) {
        const AnimatorController::CompiledCondition& condition =
            bound->conditions[transition.firstCondition + i];
        const Value& value = values[condition.parameter];
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::True:
                holds = value.flag;
                break;
            case AnimatorConditionMode::False:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                // Integers are compared as floats with the same threshold. The comparison is
                // strict, so 3 is not greater than 3.
                holds = condition.type == AnimatorParameterType::Int
                            ? static_cast<float>(value.integer) > condition.threshold
                            : value.number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = condition.type == AnimatorParameterType::Int
                            ? static_cast<float>(value.integer) < condition.threshold
                            : value.number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality uses the separate integer threshold, so no float rounding enters into
                // it.
                holds = value.integer == condition.intThreshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = value.integer != condition.intThreshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorController::CompiledTransition& transition) const {
    const float now = Normalized(current, current.time);
    // Without looping, an exit time once reached stays reached, so conditions that come true later
    // can still let the state go.
    if (now < transition.exitTime)
        return false;
    if (!bound->compiledStates[static_cast<std::size_t>(current.state)].loop)
        return true;
    // A looping state offers the exit once per pass of exitTime + n; the entry moment counts as just
    // before its start, so an exit time equal to it is passed too.
    float before = Normalized(current, current.previousTime);
    if (current.firstAdvance)
        before = std::nextafter(before, -std::numeric_limits<float>::infinity());
    // With an exit time of 0.75, going from 0.7 to 0.8 compares floor(0.05) = 0 with floor(-0.05)
    // = -1 and is true. From 0.8 to 0.9 both are 0, so it is false until 1.75 is passed.
    return std::floor(now - transition.exitTime) > std::floor(before - transition.exitTime);
}

// The first eligible transition wins. Those from any state are tried before the current state's
// own, and each group in its stored order.
const AnimatorController::CompiledTransition* Animator::ChooseTransition() const {
    auto eligible = [&](const AnimatorController::CompiledTransition& transition) {
        return (!transition.hasExitTime || ExitTimeReached(transition)) && ConditionsHold(transition);
    };
    for (const std::uint32_t index : bound->anyStateTransitions) {
        const auto& transition = bound->compiledTransitions[index];
        // Without this check, a condition that stays true would restart the state it has just led
        // to again and again.
        if (!transition.canTransitionToSelf && transition.to == current.state)
            continue;
        if (eligible(transition))
            return &transition;
    }
    const AnimatorController::CompiledState& state =
        bound->compiledStates[static_cast<std::size_t>(current.state)];
    // The state owns a run of stateTransitions, whose entries are in turn indices into
    // compiledTransitions.
    for (std::uint32_t i = 0; i < state.transitionCount; ++i) {
        const auto& transition =
            bound->compiledTransitions[bound->stateTransitions[state.firstTransition + i]];
        if (eligible(transition))
            return &transition;
    }
    return nullptr;
}

// When no transition was found and no parameter was touched since, the answer is still no, so the
// search is skipped. States with timed transitions are searched each time, because time alone can
// make those eligible.
void Animator::Leave() {
    const bool timed = bound->compiledStates[static_cast<std::size_t>(current.state)].timedTransitions;
    if (!timed && current.state == stayedState && valuesChanges == stayedChanges)
        return;
    if (const AnimatorController::CompiledTransition* transition = ChooseTransition()) {
        // Take can clear triggers without counting a change, and may lead back to this same state,
        // so what was remembered about staying is dropped first.
        stayedState = -1;
        Take(*transition);
        return;
    }
    stayedState = current.state;
    stayedChanges = valuesChanges;
}

// Starts the transition: at once when it has no duration, else as a blend that later steps carry
// on.
void Animator::Take(const AnimatorController::CompiledTransition& transition) {
    for (std::uint32_t i = 0; i < transition.conditionCount; ++i) {
        const AnimatorController::CompiledCondition& condition =
            bound->conditions[transition.firstCondition + i];
        // Taking the transition uses up the triggers it required. A trigger that was tested for
        // False is left alone.
        if (condition.type == AnimatorParameterType::Trigger && condition.mode == AnimatorConditionMode::True)
            values[condition.parameter].flag = false;
    }
    // The step's events have already been fired by now, so those lying at the start of the new
    // state are fired here. Handling this case apart also keeps blendDuration above zero for the
    // division in Write.
    if (transition.duration <= 0.0f) {
        Enter(current, transition.to, transition.offset);
        FireStartEvents(current);
        return;
    }
    Enter(next, transition.to, transition.offset);
    transitioning = true;
    blendElapsed = 0.0f;
    blendDuration = transition.duration;
    // Records the present value of each property before this step writes any. Mix blends from it
    // on channels that the destination animates and the source does not.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (Object* object = targets[i].object.Get())
            bound->bindings[i].property->read(*object, targets[i].start);
    }
}

// Fires the events lying exactly at the entry time, as a range of one moment. Setting the mark
// keeps the next FireEvents from firing them twice.
void Animator::FireStartEvents(Playing& playing) {
    const std::int32_t clip = bound->compiledStates[static_cast<std::size_t>(playing.state)].clip;
    playing.startEventsFired = true;
    if (clip < 0)
        return;
    const float start = ClipTime(playing);
    FireRange(*bound->compiledClips[static_cast<std::size_t>(clip)].clip, start, start, true);
}

void Animator::FireEvents(Playing& playing) {
    const AnimatorController::CompiledState& state =
        bound->compiledStates[static_cast<std::size_t>(playing.state)];
    // Spans leave out their start and include their end, so an event on the border of two steps
    // fires once. The first span after entry includes its start too, as no earlier span could have
    // covered it.
    const bool includeStart = !playing.startEventsFired;
    playing.startEventsFired = true;
    if (state.clip < 0)
        return;
    const AnimatorController::CompiledClip& compiled =
        bound->compiledClips[static_cast<std::size_t>(state.clip)];
    const AnimationClip& clip = *compiled.clip;
    const float from = playing.previousTime;
    const float to = playing.time;
    // Time that runs backwards fires no events.
    if (clip.events.empty() || to < from)
        return;
    const float duration = compiled.duration;
    if (!state.loop || duration <= 0.0f) {
        FireRange(clip, from, to, includeStart);
        return;
    }
    // For a 2 second clip going from 1.5 to 4.5, the passes are 0 and 2. The events fired are
    // those after 1.5 up to 2, then a whole pass from 0 to 2, then those from 0 to 0.5.
    const float firstPass = std::floor(from / duration);
    const float lastPass = std::floor(to / duration);
    if (firstPass == lastPass) {
        FireRange(clip, from - firstPass * duration, to - firstPass * duration, includeStart);
        return;
    }
    if (!FireRange(clip, from - firstPass * duration, duration, includeStart))
        return;
    // Each later pass includes its start, so an event at 0 fires on every wrap, after any event at
    // the very end of the pass before.
    for (float pass = firstPass + 1.0f; pass < lastPass; pass += 1.0f) {
        if (!FireRange(clip, 0.0f, duration, true))
            return;
    }
    FireRange(clip, 0.0f, to - lastPass * duration, true);
}

// Relies on the events being in time order, since it stops at the first one past the range. False
// tells the caller that a call ended playback and that the clip must not be used further.
bool Animator::FireRange(const AnimationClip& clip, float from, float to, bool includeFrom) {
    for (const AnimationEvent& event : clip.events) {
        if (event.time > to)
            break;
        if (event.time < from || (event.time == from && !includeFrom))
            continue;
        Fire(clip, event);
        if (!StillPlaying())
            return false;
    }
    return true;
}

void Animator::Fire(const AnimationClip& clip, const AnimationEvent& event) {
    // Counted before anything can return, so StillPlayingSince makes its full check even when the
    // event found no receiver.
    ++eventCalls;
    SceneObject* receiver = &sceneObject();
    if (!event.path.empty()) {
        Transform* found = transform().Find(event.path);
        receiver = found ? &found->sceneObject() : nullptr;
    }
    if (!receiver) {
        Log::Warning(Where() + ": clip \"" + clip.name + "\" calls \"" + event.method + "\" on \"" +
                     event.path + "\", which does not exist");
        return;
    }
    // Taken before the first call, because afterwards the pointer alone cannot tell whether the
    // object still exists.
    const ObjectId receiverId = receiver->Id();
    bool called = CallIfPresent(*receiver, typeid(SceneObject), event);
    // A call may add or destroy components of the receiver, or the receiver itself.
    if (ObjectTable::Resolve(receiverId) == receiver) {
        receiver->WalkComponents([&](Component& component) {
            // The call stands to the left of the ||, so a component is still called when an
            // earlier one already had the method.
            called = CallIfPresent(component, typeid(component), event) || called;
            return ObjectTable::Resolve(receiverId) != receiver;
        });
    }
    // Reached only when no method ran, so the receiver is still the object found above and its
    // name can be read.
    if (!called) {
        Log::Warning(Where() + ": clip \"" + clip.name + "\" calls \"" + event.method +
                     "\", which nothing on \"" + receiver->Name() + "\" has");
    }
}

// Evaluates the state's clip into one side of the targets and marks the channels it set. A state
// without a clip marks none, so Write leaves the properties alone on its account.
void Animator::Sample(const Playing& playing, bool intoBlended) {
    const std::int32_t clip = bound->compiledStates[static_cast<std::size_t>(playing.state)].clip;
    if (clip < 0)
        return;
    const AnimatorController::CompiledClip& compiled = bound->compiledClips[static_cast<std::size_t>(clip)];
    const AnimatorController::CurveChannel* const channels =
        bound->curveChannels.data() + compiled.firstCurve;
    // The samples still hold the clip sampled there last (nothing else writes them): its one-key curves
    // keep their values, and the others too while the clip time stands (a finished clip held at its end).
    if (!intoBlended && clip == heldClip) {
        // Write cleared the masks after the last frame; the held mask marks the same channels as
        // sampled again without evaluating them.
        for (Target& target : targets)
            target.sampledMask |= target.heldMask;
        // The curves that change come first in the clip's run, so the first changingCount entries
        // are the ones that need evaluating at a new time.
        if (compiled.changingCount == 0)
            return;
        const float time = ClipTime(playing);
        if (!SameBits(time, heldTime)) {
            heldTime = time;
            Target* const first = targets.data();
            for (const auto* channel = channels; channel != channels + compiled.changingCount; ++channel)
                first[channel->binding].sampled[channel->channel] = channel->curve->Evaluate(time);
        }
        return;
    }
    const float time = ClipTime(playing);
    // Member pointers choose the side once, so a single loop serves both source and destination.
    float(Target::*const values)[4] = intoBlended ? &Target::blended : &Target::sampled;
    std::uint8_t Target::*const mask = intoBlended ? &Target::blendedMask : &Target::sampledMask;
    const AnimatorController::CurveChannel* const end = channels + compiled.curveCount;
    Target* const first = targets.data();
    for (const AnimatorController::CurveChannel* channel = channels; channel != end; ++channel) {
        Target& target = first[channel->binding];
        (target.*values)[channel->channel] = channel->curve->Evaluate(time);
        target.*mask |= static_cast<std::uint8_t>(1u << channel->channel);
    }
    // Only the source side is held. The destination's curves are evaluated anew on each step of a
    // blend.
    if (!intoBlended)
        Hold(clip, time, channels, end);
}

// Rebuilds the held masks from the whole run of curves, one-key ones included. Bits left from the
// clip held before would mark channels that this clip does not animate.
void Animator::Hold(std::int32_t clip, float time, const AnimatorController::CurveChannel* channels,
                    const AnimatorController::CurveChannel* end) {
    heldClip = clip;
    heldTime = time;
    for (Target& target : targets)
        target.heldMask = 0;
    for (const AnimatorController::CurveChannel* channel = channels; channel != end; ++channel)
        targets[channel->binding].heldMask |= static_cast<std::uint8_t>(1u << channel->channel);
}

void Animator::Write() {
    // With 0.1 of 0.4 seconds elapsed the weight is 0.25. Take starts a blend only with a duration
    // above zero, so the division is defined.
    const float weight = transitioning ? std::min(1.0f, blendElapsed / blendDuration) : 0.0f;
    for (Target& target : targets) {
        const std::uint8_t sampled = target.sampledMask;
        const std::uint8_t blended = target.blendedMask;
        if ((sampled | blended) == 0)
            continue;
        // Cleared before the object is checked, so a target whose object is gone carries no old
        // bits into the next frame.
        target.sampledMask = 0;
        target.blendedMask = 0;
        Object* object = target.object.Get();
        if (!object)
            continue;
        const AnimatedProperty& property = *target.property;
        // Zeroed because a stored form may fill fewer than four floats, while the comparison below
        // covers all four.
        float stored[4] = {};
        if (property.stored)
            property.stored(*object, stored);
        float channels[4] = {};
        // Every channel sampled and no blend, the usual frame: the samples as they are (channels past the
        // property's stay 0, as they were made).
        const float* values = target.sampled;
        if (blended == 0 && property.readsStored) {
            // Some channels sampled, no blend: the stored form is the present value of the others.
            if (sampled != target.every) {
                // With only y of a position animated, the mask is 2: x and z come from the stored
                // form and y from the sample.
                std::memcpy(channels, stored, sizeof channels);
                for (std::uint32_t c = 0; c < AnimatedProperties::MaxChannels; ++c) {
                    if ((sampled >> c) & 1u)
                        channels[c] = target.sampled[c];
                }
                values = channels;
            }
        } else if (blended != 0 || sampled != target.every) {
            values = Mix(target, sampled, blended, weight, *object, channels);
        }
        // Without a stored form there is no cheap way to see whether something else changed the
        // property, so it is written each time.
        if (!property.stored) {
            property.write(*object, values);
            continue;
        }
        // The property holds what writing these values again would leave: nothing to do.
        if (target.hasWritten && std::memcmp(values, target.written, sizeof target.written) == 0 &&
            std::memcmp(stored, target.stored, sizeof stored) == 0)
            continue;
        property.write(*object, values);
        // The stored form is read back after the write because it can differ from the values
        // given, as when a quaternion is normalised. Comparing with what the property really held
        // is what reveals a later change by other code.
        std::memcpy(target.written, values, sizeof target.written);
        property.stored(*object, target.stored);
        target.hasWritten = true;
    }
}

const float* Animator::Mix(Target& target, std::uint8_t sampled, std::uint8_t blended, float weight,
                           Object& object, float* channels) const {
    // The present value is needed only for channels this frame leaves alone; reading some properties
    // costs (Euler angles out of a rotation).
    if (((sampled | blended) & target.every) != target.every)
        target.property->read(object, channels);
    // At weight 0.25, a channel on both sides going from 2 to 6 gives 3. One that only the
    // destination animates starts from the value Take recorded. One that only the source animates
    // keeps its sample, and one on neither side keeps the value read above.
    for (std::size_t c = 0; c < target.property->channels.size(); ++c) {
        const auto bit = static_cast<std::uint8_t>(1u << c);
        const bool fromSource = (sampled & bit) != 0;
        const bool fromDestination = (blended & bit) != 0;
        if (fromSource && fromDestination)
            channels[c] = target.sampled[c] + (target.blended[c] - target.sampled[c]) * weight;
        else if (fromDestination)
            channels[c] = target.start[c] + (target.blended[c] - target.start[c]) * weight;
        else if (fromSource)
            channels[c] = target.sampled[c];
    }
    return channels;
}

std::string Animator::Where() const {
    return "Animator on \"" + sceneObject().Name() + "\"";
}

std::string Animator::Label(const std::string* name, std::int32_t id) const {
    return name ? "\"" + *name + "\"" : "with id " + std::to_string(id);
}

// Finds the parameter's index in the controller, or warns and gives -1. It does not need a bound
// controller, so parameters can be looked up before the first Step.
std::int32_t Animator::Find(const std::string* name, std::int32_t id, AnimatorParameterType type) const {
    const AnimatorController* source = controller.Get();
    if (!source) {
        Log::Warning(Where() + " has no controller, so it has no parameter " + Label(name, id));
        return -1;
    }
    // A name is turned into its id so that both forms share one search.
    const std::int32_t wanted = name ? ParameterId(*name) : id;
    std::int32_t index = -1;
    if (source->IsCompiled()) {
        index = source->FindParameter(wanted);
    } else {
        for (std::size_t i = 0; i < source->parameters.size() && index < 0; ++i) {
            if (ParameterId(source->parameters[i].name) == wanted)
                index = static_cast<std::int32_t>(i);
        }
    }
    // Two names can share an id, so when a name was given the parameter found must also be spelled
    // that way.
    if (index >= 0 && name && source->parameters[static_cast<std::size_t>(index)].name != *name)
        index = -1;
    if (index < 0) {
        Log::Warning(Where() + ": parameter " + Label(name, id) + " does not exist in controller \"" +
                     source->Name() + "\"");
        return -1;
    }
    const AnimatorParameter& parameter = source->parameters[static_cast<std::size_t>(index)];
    // The type must match exactly; SetBool on a trigger, for one, is refused with this warning.
    if (parameter.type != type) {
        Log::Warning(Where() + ": parameter \"" + parameter.name + "\" is a " +
                     ParameterTypeName(parameter.type) + ", not a " + ParameterTypeName(type));
        return -1;
    }
    return index;
}

Animator::Value* Animator::Writable(const std::string* name, std::int32_t id, AnimatorParameterType type) {
    const std::int32_t index = Find(name, id, type);
    // Binding comes before the write because it sizes the values and sets them to defaults; a
    // value written earlier would be lost at the first Prepare.
    if (index < 0 || !BindController())
        return nullptr;
    // Tells Leave to look at the transitions again. It counts each access for writing, even one
    // that sets the value already there.
    ++valuesChanges;
    return &values[static_cast<std::size_t>(index)];
}

// Being const, this does not bind. Until the controller is live it answers with the authored
// defaults, by the same rule as ResetValues.
Animator::Value Animator::Read(const std::string* name, std::int32_t id, AnimatorParameterType type) const {
    const std::int32_t index = Find(name, id, type);
    if (index < 0)
        return Value{};
    if (Live())
        return values[static_cast<std::size_t>(index)];
    const AnimatorParameter& parameter = controller->parameters[static_cast<std::size_t>(index)];
    return Value{type == AnimatorParameterType::Bool && parameter.defaultBool, parameter.defaultInt,
                 parameter.defaultFloat};
}

void Animator::ReserveCopies(std::size_t count) {
    Runtime::Current().Service<AnimatorSystem>().Reserve(count);
}

// Counts the two arrays that Bind allocates for this controller, so it has to follow any change
// there. Empty arrays are left out, as they need no block.
void Animator::CountBindingMemory(const AnimatorController& source, ObjectMemory::BlockCounts& counts) {
    if (!source.parameters.empty())
        ObjectMemory::Count(counts, source.parameters.size() * sizeof(Value));
    if (!source.bindings.empty())
        ObjectMemory::Count(counts, source.bindings.size() * sizeof(Target));
}

void Animator::Describe(TypeBuilder<Animator>& type) {
    using ByName = void (Animator::*)(const std::string&);
    // The cast picks the overload that takes a name out of each pair. These two setters need
    // nothing besides the name.
    type.Name("Engine::Animator")
        .Field<&Animator::controller>("controller")
        .Field<&Animator::speed>("speed")
        .Method<static_cast<ByName>(&Animator::SetTrigger)>("SetTrigger")
        .Method<static_cast<ByName>(&Animator::ResetTrigger)>("ResetTrigger");
}

}  // namespace Engine
