/*
 * Turns the authored parameters, clips, states and transitions, which refer to each other by name,
 * into flat tables linked by index for animators to play from. Each edit marks the tables out of
 * date, and Compile rebuilds them through Build. Build checks the content while filling local
 * vectors and moves them into the members only once everything has passed. Invalid content ends in
 * std::invalid_argument, whose text Compile keeps in problem; OnLoad logs it instead of passing it
 * on. FindParameter searches the compiled ids, while FindState scans the authored states.
 */
#include "Engine/Animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Engine/Animation/AnimatedProperties.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

namespace Engine {

namespace {

const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::True:
            return "True";
        case AnimatorConditionMode::False:
            return "False";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEquals:
            return "NotEquals";
    }
    // Reached by a value outside the enumerators. ModeSuits refuses such a mode for every type, so
    // the error text needs something to print.
    return "?";
}

// Build refuses a condition for which this is false. Floats have no equality test, and triggers
// and bools have no ordering.
bool ModeSuits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::True || mode == AnimatorConditionMode::False;
        case AnimatorParameterType::Int:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
                   mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEquals;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    return false;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Gives the index of the first item with exactly this name, or -1. Build relies on getting the
// first one to detect duplicates.
template <class Item>
std::int32_t IndexByName(const std::vector<Item>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Puts a clip's curves of more than one key first and returns how many there are; animators evaluate only
// those again while they play the clip. Where two curves animate one channel the later wins, so such a
// clip keeps its order and counts all of its curves.
template <class Channel>
std::uint32_t ChangingFirst(Channel first, Channel last) {
    for (Channel a = first; a != last; ++a) {
        for (Channel b = a + 1; b != last; ++b) {
            if (a->binding == b->binding && a->channel == b->channel)
                return static_cast<std::uint32_t>(last - first);
        }
    }
    // Both groups keep their order. Curves with 1, 3, 1 and 2 keys become 3, 2, 1, 1 and the
    // result is 2; a curve without keys counts as constant.
    const Channel constant =
        std::stable_partition(first, last, [](const auto& channel) { return channel.curve->KeyCount() > 1; });
    return static_cast<std::uint32_t>(constant - first);
}

}  // namespace

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters.push_back(std::move(parameter));
    Changed();
}

// Growing the vector may move the clips, while the compiled tables hold pointers to them and to
// their curves. The next Compile takes fresh pointers.
void AnimatorController::AddClip(AnimationClip clip) {
    clips.push_back(std::move(clip));
    Changed();
}

void AnimatorController::AddState(AnimatorState state) {
    states.push_back(std::move(state));
    Changed();
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    Changed();
}

void AnimatorController::SetEntryState(std::string name) {
    entryState = std::move(name);
    Changed();
}

// Leaves the old tables and the version in place; they describe the former content until Compile
// succeeds. Clearing problem keeps a message about the former content from outliving the edit.
void AnimatorController::Changed() {
    compiled = false;
    problem.clear();
}

// Binary search, which needs the ids sorted and unique as Build leaves them. The result is the
// index into the authored parameters, not the position in the sorted table.
std::int32_t AnimatorController::FindParameter(std::int32_t id) const {
    const auto found =
        std::lower_bound(parameterIds.begin(), parameterIds.end(), id,
                         [](const ParameterKey& key, std::int32_t wanted) { return key.id < wanted; });
    // lower_bound stops at the first id that is not smaller, which may be a larger one, so
    // equality has to be checked separately.
    if (found == parameterIds.end() || found->id != id)
        return -1;
    return static_cast<std::int32_t>(found->index);
}

std::int32_t AnimatorController::FindState(std::string_view name) const {
    return IndexByName(states, name);
}

// Does nothing while the tables are current. After a failure compiled stays false and the former
// tables stay, so the next call builds, and reports, again.
void AnimatorController::Compile() {
    if (compiled)
        return;
    try {
        Build();
    } catch (const std::invalid_argument& error) {
        problem = error.what();
        throw;
    }
    compiled = true;
    problem.clear();
    // Counts successful builds only, so whoever bound to earlier tables can tell that they have
    // been replaced.
    ++version;
}

// The order of the sections matters: states look up clips, and transitions look up states and
// parameters. The first fault throws, and the local tables are dropped with it.
void AnimatorController::Build() {
    const std::string where = "AnimatorController " + Quoted(Name()) + ": ";
    auto fail = [&](const std::string& text) { throw std::invalid_argument(where + text); };

    std::vector<ParameterKey> ids;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& name = parameters[i].name;
        if (name.empty())
            fail("parameter " + std::to_string(i) + " has no name");
        // A repeated name finds its earlier index: with the names a, b, a, index 2 finds 0 and
        // fails.
        if (IndexByName(parameters, name) != static_cast<std::int32_t>(i))
            fail("two parameters are named " + Quoted(name));
        ids.push_back({Animator::ParameterId(name), static_cast<std::uint32_t>(i)});
    }
    // Sorting serves the binary search in FindParameter and also puts equal ids next to each other
    // for the check below.
    std::sort(ids.begin(), ids.end(),
              [](const ParameterKey& a, const ParameterKey& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < ids.size(); ++i) {
        // The names are known to differ here, but two names can still hash to the same 32-bit id,
        // and a lookup by id could not tell them apart.
        if (ids[i].id == ids[i - 1].id) {
            fail("parameters " + Quoted(parameters[ids[i - 1].index].name) + " and " +
                 Quoted(parameters[ids[i].index].name) + " have the same id; rename one");
        }
    }

    // Bindings are shared by all clips, so clips that animate the same property at the same path
    // use one binding. The channels of all clips lie in one list, each clip owning a contiguous
    // range.
    std::vector<Binding> newBindings;
    std::vector<CurveChannel> channels;
    std::vector<CompiledClip> newClips;
    for (std::size_t c = 0; c < clips.size(); ++c) {
        AnimationClip& clip = clips[c];
        if (clip.name.empty())
            fail("clip " + std::to_string(c) + " has no name");
        if (IndexByName(clips, clip.name) != static_cast<std::int32_t>(c))
            fail("two clips are named " + Quoted(clip.name));
        const auto firstCurve = static_cast<std::uint32_t>(channels.size());
        for (const ClipCurve& curve : clip.curves) {
            // The binding keeps this pointer and is matched by it below, so it has to outlive
            // Build and be the same for each lookup of a property.
            const AnimatedProperty* property = AnimatedProperties::Find(curve.property);
            if (!property) {
                fail("clip " + Quoted(clip.name) + " animates " + Quoted(curve.property) +
                     ", which is not an animated property (one of " + AnimatedProperties::Names() + ")");
            }
            const int channel = property->ChannelIndex(curve.channel);
            if (channel < 0) {
                std::string known;
                for (const std::string& name : property->channels)
                    known += (known.empty() ? "" : ", ") + Quoted(name);
                fail("clip " + Quoted(clip.name) + " animates channel " + Quoted(curve.channel) + " of " +
                     Quoted(curve.property) + ", which has the channels " + known);
            }
            std::uint32_t binding = 0;
            // Stops at an existing binding for this path and property, or at the size, which is
            // the index the new one gets. Curves on A, A and B with one property yield bindings 0,
            // 0 and 1.
            while (binding < newBindings.size() &&
                   (newBindings[binding].path != curve.path || newBindings[binding].property != property))
                ++binding;
            if (binding == newBindings.size())
                newBindings.push_back({curve.path, property});
            channels.push_back({&curve.curve, binding, static_cast<std::uint32_t>(channel)});
        }
        for (const AnimationEvent& event : clip.events) {
            if (event.method.empty())
                fail("clip " + Quoted(clip.name) + " has an event at " + std::to_string(event.time) +
                     " without a method");
        }
        // Sorts the authored events in place; events at the same time keep their authored order.
        // This reordering remains even if a later check fails.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // The clip's channels are the tail of the list, so ChangingFirst cannot disturb earlier
        // clips. With 5 channels before and 3 added, the range starts at 5 and has 3 entries.
        const auto curveCount = static_cast<std::uint32_t>(channels.size()) - firstCurve;
        newClips.push_back({&clip, firstCurve, curveCount,
                            ChangingFirst(channels.begin() + firstCurve, channels.end()), clip.Duration()});
    }

    std::vector<CompiledState> newStates;
    for (std::size_t s = 0; s < states.size(); ++s) {
        const AnimatorState& state = states[s];
        if (state.name.empty())
            fail("state " + std::to_string(s) + " has no name");
        if (IndexByName(states, state.name) != static_cast<std::int32_t>(s))
            fail("two states are named " + Quoted(state.name));
        // A state may have no clip and then keeps -1; only a name that matches no clip is an
        // error.
        std::int32_t clip = -1;
        if (!state.clip.empty()) {
            clip = IndexByName(clips, state.clip);
            if (clip < 0)
                fail("state " + Quoted(state.name) + " plays " + Quoted(state.clip) +
                     ", which is not a clip");
        }
        if (!std::isfinite(state.speed))
            fail("state " + Quoted(state.name) + " has a speed that is not a finite number");
        // The last three values, the transition range and the exit time flag, are filled in once
        // the transitions are known.
        newStates.push_back({clip, state.speed, state.loop, 0, 0, false});
    }

    // Without an authored entry state the first state is used, or -1 if there are no states.
    std::int32_t newEntry = states.empty() ? -1 : 0;
    if (!entryState.empty()) {
        newEntry = IndexByName(states, entryState);
        if (newEntry < 0)
            fail("the entry state " + Quoted(entryState) + " is not a state");
    }

    std::vector<CompiledCondition> newConditions;
    std::vector<CompiledTransition> newTransitions;
    for (std::size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorTransition& transition = transitions[t];
        const std::string name =
            "transition " + std::to_string(t) + " (" +
            (transition.fromAnyState ? std::string("from any state") : "from " + Quoted(transition.from)) +
            " to " + Quoted(transition.to) + ")";
        // For an any-state transition -1 is a valid mark and its from name is ignored, so the
        // check below must look at fromAnyState first.
        const std::int32_t from = transition.fromAnyState ? -1 : IndexByName(states, transition.from);
        if (!transition.fromAnyState && from < 0)
            fail(name + " starts at " + Quoted(transition.from) + ", which is not a state");
        const std::int32_t to = IndexByName(states, transition.to);
        if (to < 0)
            fail(name + " goes to " + Quoted(transition.to) + ", which is not a state");
        if (transition.conditions.empty() && !transition.hasExitTime)
            fail(name +
                 " has neither conditions nor an exit time, so it would be taken every frame; "
                 "give it a condition or an exit time");
        // NaN fails the first comparison and infinity the second; 0 is accepted.
        if (!(transition.duration >= 0.0f) || !std::isfinite(transition.duration))
            fail(name + " has a duration that is not a finite number of seconds of at least 0");
        if (!std::isfinite(transition.exitTime) || !std::isfinite(transition.offset))
            fail(name + " has an exit time or offset that is not a finite number");
        const auto firstCondition = static_cast<std::uint32_t>(newConditions.size());
        for (const AnimatorCondition& condition : transition.conditions) {
            const std::int32_t parameter = IndexByName(parameters, condition.parameter);
            if (parameter < 0)
                fail(name + " tests " + Quoted(condition.parameter) + ", which is not a parameter");
            const AnimatorParameterType type = parameters[static_cast<std::size_t>(parameter)].type;
            if (!ModeSuits(type, condition.mode)) {
                fail(name + " tests the " + ParameterTypeName(type) + " " + Quoted(condition.parameter) +
                     " with " + ModeName(condition.mode));
            }
            // The threshold is kept as a float and rounded to an integer. lround rounds halves
            // away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
            newConditions.push_back({static_cast<std::uint32_t>(parameter), type, condition.mode,
                                     condition.threshold,
                                     static_cast<std::int32_t>(std::lround(condition.threshold))});
        }
        newTransitions.push_back({from, to, firstCondition,
                                  static_cast<std::uint32_t>(newConditions.size()) - firstCondition,
                                  transition.hasExitTime, transition.exitTime, transition.duration,
                                  transition.offset, transition.canTransitionToSelf});
    }

    std::vector<std::uint32_t> newAny;
    std::vector<std::uint32_t> newByState;
    // An any-state transition can apply whichever state is playing, so one with an exit time makes
    // every state timed.
    bool anyTimed = false;
    for (std::size_t t = 0; t < newTransitions.size(); ++t) {
        if (newTransitions[t].from < 0) {
            newAny.push_back(static_cast<std::uint32_t>(t));
            anyTimed = anyTimed || newTransitions[t].hasExitTime;
        }
    }
    // Groups transition indices by source state, in authored order within each. For transitions
    // from states 1, 0, 1 the list is 1, 0, 2: state 0 has one entry at 0, state 1 has two from 1.
    for (std::size_t s = 0; s < newStates.size(); ++s) {
        newStates[s].firstTransition = static_cast<std::uint32_t>(newByState.size());
        // Without exit times, leaving depends on the parameters alone; the flag marks states where
        // the time played matters too.
        newStates[s].timedTransitions = anyTimed;
        for (std::size_t t = 0; t < newTransitions.size(); ++t) {
            if (newTransitions[t].from == static_cast<std::int32_t>(s)) {
                newByState.push_back(static_cast<std::uint32_t>(t));
                newStates[s].timedTransitions =
                    newStates[s].timedTransitions || newTransitions[t].hasExitTime;
            }
        }
        newStates[s].transitionCount =
            static_cast<std::uint32_t>(newByState.size()) - newStates[s].firstTransition;
    }

    // No check follows, so a failed build never leaves a mix of old and new tables. The stored
    // clip and curve pointers lead into the authored clips and survive these moves.
    parameterIds = std::move(ids);
    bindings = std::move(newBindings);
    curveChannels = std::move(channels);
    compiledClips = std::move(newClips);
    conditions = std::move(newConditions);
    compiledTransitions = std::move(newTransitions);
    anyStateTransitions = std::move(newAny);
    stateTransitions = std::move(newByState);
    compiledStates = std::move(newStates);
    entry = newEntry;
}

// The counts come from the compiled tables, so nothing is added before a successful Compile.
void AnimatorController::CountHolderMemory(ObjectMemory::BlockCounts& counts) const {
    if (compiled)
        Animator::CountBindingMemory(*this, counts);
}

// Invalid content does not stop the load: the controller stays uncompiled, and a later Compile
// throws the error again.
void AnimatorController::OnLoad() {
    try {
        Compile();
    } catch (const std::invalid_argument& error) {
        Log::Error(error.what());
    }
}

// Only authored fields are registered; the tables are derived from them by Compile.
void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Name("Engine::AnimatorController")
        .Field<&AnimatorController::parameters>("parameters")
        .Field<&AnimatorController::clips>("clips")
        .Field<&AnimatorController::states>("states")
        .Field<&AnimatorController::transitions>("transitions")
        .Field<&AnimatorController::entryState>("entryState");
}

}  // namespace Engine
